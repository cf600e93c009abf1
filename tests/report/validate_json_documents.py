#!/usr/bin/python3
"""Reads JSON documents with python3's json module, an independent parser, and validates each
against the schema with python3-jsonschema (Draft 2020-12).

Usage: validate_json_documents.py SCHEMA RESULT DOCUMENT...
RESULT gets one line per DOCUMENT: "valid " and the document as the json module read it
(json.dumps, keys sorted, no spaces), or "invalid " and the path of the first error (the deepest
one under the document's oneOf) and its message. Exit status 77 when jsonschema is not installed (Debian python3-jsonschema), 1 when the
schema or a document is not JSON (NaN and Infinity refused as well), 0 otherwise."""
import json
import sys

try:
    import jsonschema
except ImportError:
    sys.exit(77)


def refuse_constant(name):
    raise ValueError(f"{name} is not JSON")


def deepest(error):
    """The error a reader needs: under a failed oneOf, the one found deepest in the document."""
    while error.context:
        error = max(error.context, key=lambda inner: len(inner.absolute_path))
    return error


def read(path):
    with open(path, encoding="utf-8") as stream:
        return json.load(stream, parse_constant=refuse_constant)


def main(schema_path, result_path, document_paths):
    try:
        schema = read(schema_path)
        jsonschema.Draft202012Validator.check_schema(schema)
        validator = jsonschema.Draft202012Validator(schema)
        lines = []
        for path in document_paths:
            document = read(path)
            errors = list(validator.iter_errors(document))
            if errors:
                error = deepest(errors[0])
                where = "/".join(str(part) for part in error.absolute_path)
                lines.append(f"invalid /{where}: {error.message[:200]}")
            else:
                lines.append("valid " + json.dumps(document, sort_keys=True, separators=(",", ":")))
    except (ValueError, jsonschema.SchemaError) as error:
        print(error, file=sys.stderr)
        return 1
    with open(result_path, "w", encoding="utf-8", newline="\n") as result:
        result.write("".join(line.replace("\n", " ") + "\n" for line in lines))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))

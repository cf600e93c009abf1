#!/usr/bin/env node
// The zones of points from the time zone boundary data of timezone-boundary-builder (ODbL), through
// the npm package geo-tz (its "timezones" data set: every zone of the tz database, oceans included
// as Etc/GMT zones). Used by tools/generate_places.py --from-sources only; the program never runs it.
//
//   NODE_PATH=<folder holding geo-tz> node tools/zone_boundaries.js points < "lat lon" lines
//       one line per point: the zones found there, '|'-separated (empty when none)
//   NODE_PATH=... node tools/zone_boundaries.js grid
//       the zone of each 1-degree cell, run-length encoded per row of latitude: "row,first_column,zone"
//       lines (row 0: latitudes -90..-89; column 0: longitudes -180..-179). A cell's zone is the land
//       zone found at most of its 5 x 5 sample points, so that a small island keeps its cell; a cell
//       with no land zone at any sample is sea (an empty zone).
'use strict';
const { find } = require('geo-tz');
const readline = require('readline');

function points() {
  const lines = readline.createInterface({ input: process.stdin });
  const out = [];
  lines.on('line', (line) => {
    const [lat, lon] = line.trim().split(/\s+/).map(Number);
    out.push(find(lat, lon).join('|'));
  });
  lines.on('close', () => process.stdout.write(out.join('\n') + '\n'));
}

function cellZone(south, west) {
  const counts = new Map();
  for (let i = 0; i < 5; ++i) {
    for (let j = 0; j < 5; ++j) {
      const zone = find(south + 0.1 + 0.2 * i, west + 0.1 + 0.2 * j)[0] || '';
      if (zone && !zone.startsWith('Etc/')) counts.set(zone, (counts.get(zone) || 0) + 1);
    }
  }
  let best = '';
  for (const [zone, count] of counts) if (!best || count > counts.get(best)) best = zone;
  return best;
}

function grid() {
  const out = ['row,first_column,zone'];
  for (let row = 0; row < 180; ++row) {
    let previous = null;
    for (let column = 0; column < 360; ++column) {
      const zone = cellZone(row - 90, column - 180);
      if (zone !== previous) out.push(`${row},${column},${zone}`);
      previous = zone;
    }
  }
  process.stdout.write(out.join('\n') + '\n');
}

if (process.argv[2] === 'points') points();
else if (process.argv[2] === 'grid') grid();
else {
  process.stderr.write('usage: zone_boundaries.js points|grid\n');
  process.exit(2);
}

#pragma once
// What the text writers show: the normal text, or the debug text (numbers with six decimals
// instead of six significant digits, and the extra lines of debug mode).
enum class ReportDetail { Normal, Debug };

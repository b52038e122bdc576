// Texts that come from outside the program — command-line arguments, file
// names, values of a settings file — as the program holds and shows them.
//
// An argument is bytes; it is held as UTF-8 text with every byte that is not
// part of valid UTF-8 kept as the lone surrogate U+DC80 + byte, so that it
// turns back into the very same bytes (a file name that is not UTF-8 still
// opens). An error line shows such a text escaped and cut short:
//
//   ArgumentText("caf\xc3\xa9 \xff")   -> u"café \udcff"
//   ArgumentBytes(u"café \udcff")      -> "caf\xc3\xa9 \xff"
//   ShownText(u"café \udcff")          -> "café \xff"
//   ShownText(u"a\nb")                 -> "a\x0ab"
//   ShownText(50 'x's)                 -> 40 'x's and "…"
//   ShownPath("/home/…/a\nb.txt")      -> escaped, and cut in the middle when long
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of an argument's bytes; nothing is lost.
QString ArgumentText(QByteArrayView bytes);

// The bytes ArgumentText() read `text` from; other text as UTF-8.
QByteArray ArgumentBytes(const QString& text);

// The longest text an error line quotes before it cuts the rest off.
inline constexpr int kShownTextLimit = 40;

// `text` for one line of a message: bytes that were not UTF-8 as \xNN,
// control characters as \xNN or \uNNNN, bidi controls (U+202E and the like)
// and U+FEFF as \uNNNN, and no more than kShownTextLimit
// characters of that, followed by "…" when there was more.
QString ShownText(const QString& text);

// Whether ShownText() would show every character of `text` as itself: no
// byte that was not UTF-8, no control, bidi or line-separator character, no
// U+FEFF, no lone surrogate. Its length does not matter.
bool IsPlainText(const QString& text);

// The longest path a message shows before it cuts out its middle.
inline constexpr int kShownPathLimit = 80;

// A file's path for a message, escaped as ShownText() escapes; one longer
// than kShownPathLimit characters keeps a quarter of that from its start and
// the rest from its end (the file's own name), with "…" for the middle.
QString ShownPath(const QString& path);

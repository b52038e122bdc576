// The program's reader of JSON that comes back to it (protocols, and settings
// files where they want it): strict RFC 8259, and an object that names a key
// twice is refused rather than read as its last copy, so that what a reader
// sees in the text is what the program reads.
//
//   const JsonRead read = ReadJson(bytes);
//   if (!read.value) ... read.error, read.cutShort ...
#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <optional>

struct JsonRead {
    std::optional<QJsonValue> value;  // none when the text is refused
    QString error;                    // why, in English: "key 'q' repeated", "syntax error ..."
    qsizetype offset = 0;             // the byte the reader stopped at
    bool cutShort = false;            // the text ends before its value does
    QString repeatedKey;              // the key an object names twice, when that is why
};

// Reads `text` (UTF-8) as one JSON value. Objects keep Qt's order of keys.
// Nesting deeper than `maxDepth` is refused.
JsonRead ReadJson(QByteArrayView text, int maxDepth = 512);

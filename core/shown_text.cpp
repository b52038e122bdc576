#include "core/shown_text.h"

#include <vector>

namespace {

constexpr char16_t kRawByteBase = 0xDC00;  // a byte b >= 0x80 is held as kRawByteBase + b

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when
// the bytes there are no such sequence (overlong, a surrogate, beyond U+10FFFF,
// cut short).
int Utf8Sequence(QByteArrayView bytes, qsizetype at, char32_t& code) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsRawByte(char16_t u) {
    return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF;
}

// Walks `text` by code points; a lone surrogate is a code point of its own.
template <typename Visit>
void ForEachCodePoint(const QString& text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            if (!visit(QChar::surrogateToUcs4(u, text[i + 1].unicode()))) {
                return;
            }
            ++i;
        } else if (!visit(static_cast<char32_t>(u))) {
            return;
        }
    }
}

QString Hex(char32_t c, int digits) {
    return QString::number(static_cast<uint>(c), 16).rightJustified(digits, u'0');
}

}  // namespace

QString ArgumentText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = Utf8Sequence(bytes, at, code);
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(kRawByteBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(static_cast<char16_t>(code));
        }
        at += length;
    }
    return text;
}

QByteArray ArgumentBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) {
        if (IsRawByte(static_cast<char16_t>(c)) && c <= 0xFFFF) {
            bytes += static_cast<char>(c - kRawByteBase);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(bytes, 0xFFFD);  // a lone surrogate of no byte
        } else {
            AppendUtf8(bytes, c);
        }
        return true;
    });
    return bytes;
}

namespace {

// Bidi controls turn the text around them on the screen: marks, embeddings,
// overrides and isolates. U+FEFF, the zero-width no-break space (a byte-order
// mark at a text's start), shows nothing and is escaped as well.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// One character of `text` as a line shows it, and how many characters that takes.
struct ShownPiece {
    QString text;
    int characters = 0;
};

// `text` as escaped pieces, one per code point.
std::vector<ShownPiece> ShownPieces(const QString& text) {
    std::vector<ShownPiece> pieces;
    pieces.reserve(static_cast<size_t>(text.size()));
    ForEachCodePoint(text, [&](char32_t c) {
        QString piece;
        if (c <= 0xFFFF && IsRawByte(static_cast<char16_t>(c))) {
            piece = QStringLiteral("\\x") + Hex(c - kRawByteBase, 2);
        } else if (c < 0x20 || c == 0x7F) {
            piece = QStringLiteral("\\x") + Hex(c, 2);
        } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
                   (c >= 0xD800 && c <= 0xDFFF) || IsBidiControl(c) || c == 0xFEFF) {
            piece = QStringLiteral("\\u") + Hex(c, 4);
        } else if (c >= 0x10000) {
            const QChar pair[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
            piece = QString(pair, 2);
        } else {
            piece = QChar(static_cast<char16_t>(c));
        }
        // Characters, not UTF-16 units, count toward a limit; an escape is
        // shown whole or not at all.
        const int characters = c >= 0x10000 ? 1 : static_cast<int>(piece.size());
        pieces.push_back({std::move(piece), characters});
        return true;
    });
    return pieces;
}

}  // namespace

bool IsPlainText(const QString& text) {
    for (const ShownPiece& piece : ShownPieces(text)) {
        // An escape is \xNN or \uNNNN; a character of its own is one or two units.
        if (piece.text.size() > 2 || (piece.text.size() == 2 && !piece.text[0].isHighSurrogate())) {
            return false;
        }
    }
    return true;
}

QString ShownText(const QString& text) {
    QString shown;
    int characters = 0;
    for (const ShownPiece& piece : ShownPieces(text.left(4 * kShownTextLimit))) {
        if (characters + piece.characters > kShownTextLimit) {
            return shown + u'…';
        }
        shown += piece.text;
        characters += piece.characters;
    }
    return shown;
}

QString ShownPath(const QString& path) {
    const std::vector<ShownPiece> pieces = ShownPieces(path);
    int total = 0;
    for (const ShownPiece& piece : pieces) {
        total += piece.characters;
    }
    QString shown;
    if (total <= kShownPathLimit) {
        for (const ShownPiece& piece : pieces) {
            shown += piece.text;
        }
        return shown;
    }
    // The start says where the path begins, the end which file it is.
    constexpr int kHead = kShownPathLimit / 4;
    constexpr int kTail = kShownPathLimit - kHead - 1;
    int head = 0;
    size_t first = 0;
    for (; first < pieces.size() && head + pieces[first].characters <= kHead; ++first) {
        shown += pieces[first].text;
        head += pieces[first].characters;
    }
    QString tail;
    int tailCharacters = 0;
    for (size_t i = pieces.size(); i > first; --i) {
        const ShownPiece& piece = pieces[i - 1];
        if (tailCharacters + piece.characters > kTail) {
            break;
        }
        tail.prepend(piece.text);
        tailCharacters += piece.characters;
    }
    return shown + u'…' + tail;
}

/*
 * Turns JSON text into a QJsonValue with no intermediate document: nlohmann's SAX parser calls
 * Builder for each token, and Builder keeps the open objects and arrays on a stack. A finished
 * container is popped and stored in the one below it; once the stack is empty, the value becomes
 * the result. A callback that returns false stops the parse, and ReadJson then finds the reason in
 * the fields Builder left behind.
 */
#include "core/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Builds the value as the parser walks the text; refuses a repeated key and
// nesting that goes too deep.
class Builder {
  public:
    using Json = nlohmann::json;

    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool v) { return Put(QJsonValue(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(QJsonValue(qint64(v))); }
    bool number_unsigned(Json::number_unsigned_t v) {
        // The parser sends non-negative integers here. Up to 9223372036854775807 they stay exact;
        // 9223372036854775808 and above become a double, since QJsonValue has no unsigned form.
        return Put(v <= quint64(std::numeric_limits<qint64>::max()) ? QJsonValue(qint64(v))
                                                                    : QJsonValue(double(v)));
    }
    bool number_float(Json::number_float_t v, const std::string& /*text*/) {
        return Put(QJsonValue(double(v)));
    }
    bool string(std::string& v) { return Put(QJsonValue(QString::fromStdString(v))); }
    bool binary(Json::binary_t& /*v*/) { return false; }
    bool start_object(std::size_t /*size*/) { return Open(true); }
    bool start_array(std::size_t /*size*/) { return Open(false); }
    bool key(std::string& k) {
        Level& level = stack_.back();
        level.key = QString::fromStdString(k);
        // Put() inserts a key only along with its value, so this finds earlier members of the same
        // object; a nested object has its own Level and may reuse the name.
        if (level.object.contains(level.key)) {
            repeated_ = level.key;
            return false;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& e) {
        position_ = position;
        message_ = QString::fromUtf8(e.what());
        return false;
    }

    std::optional<QJsonValue> result;
    QString repeated_;
    QString message_;
    std::size_t position_ = 0;
    bool tooDeep_ = false;

  private:
    struct Level {
        bool isObject = false;
        QJsonObject object;
        QJsonArray array;
        QString key;
    };

    bool Open(bool isObject) {
        // Checked before the push, so maxDepth_ containers may be open at once: with 2, [[1]]
        // passes and the third bracket of [[[1]]] is refused.
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        stack_.push_back(Level{isObject, {}, {}, {}});
        return true;
    }
    bool Close() {
        // The level must leave the stack before Put(), which stores into the top: for {"a":[1]}
        // the array then goes into the object under "a".
        Level level = std::move(stack_.back());
        stack_.pop_back();
        return Put(level.isObject ? QJsonValue(level.object) : QJsonValue(level.array));
    }
    bool Put(const QJsonValue& v) {
        if (stack_.empty()) {
            result = v;
        } else if (stack_.back().isObject) {
            stack_.back().object.insert(stack_.back().key, v);
        } else {
            stack_.back().array.append(v);
        }
        return true;
    }

    int maxDepth_;
    std::vector<Level> stack_;
};

}  // namespace

JsonRead ReadJson(QByteArrayView text, int maxDepth) {
    JsonRead read;
    Builder builder(maxDepth);
    bool ok = false;
    try {
        const char* begin = text.data();
        ok = nlohmann::json::sax_parse(begin, begin + text.size(), &builder,
                                       nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        builder.message_ = QString::fromUtf8(e.what());
    }
    // Both tests matter: the strict flag above makes trailing text an error, and for "1 2" the
    // result is already set when the 2 is refused.
    if (ok && builder.result) {
        read.value = builder.result;
        read.offset = text.size();
        return read;
    }
    read.offset = static_cast<qsizetype>(builder.position_);
    // A refusal by Builder itself brings no parse_error() call and so no message; its own fields
    // are looked at first.
    if (!builder.repeated_.isEmpty()) {
        read.repeatedKey = builder.repeated_;
        read.error = QStringLiteral("key '%1' repeated").arg(builder.repeated_);
    } else if (builder.tooDeep_) {
        read.error = QStringLiteral("nested deeper than %1").arg(maxDepth);
    } else {
        read.error = builder.message_;
        // The parser stops at the end of the text: the value was not finished.
        read.cutShort =
            builder.position_ >= static_cast<std::size_t>(text.size()) && text.trimmed().size() > 0;
    }
    return read;
}

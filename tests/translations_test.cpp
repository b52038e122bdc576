// The catalogues as they ship (translations/*.ts): every message has a
// finished translation with the same place markers as its source; the English
// one has no Cyrillic letter; the Russian one leaves no English sentence as it
// is, but for the texts that stay English in both (the error boxes' faults); a
// text that takes a count has each of its language's plural forms.
//   translations_tests TRANSLATIONS_DIR
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "tests/test_arguments.h"

const char* const kTestUsage = "TRANSLATIONS_DIR";

namespace {

QString Folder() {
    return QString::fromLocal8Bit(TestArguments()[0].c_str());
}

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty
    // A text that takes a count (%n): its forms for the language's plural
    // rule, in place of one translation.
    QStringList forms;
};

QList<Message> ReadCatalogue(const char* name) {
    QFile file(Folder() + u'/' + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            messages.append({context, {}, {}, {}, {}});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
            if (!numerus) {
                messages.back().translation = xml.readElementText();
                continue;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == u"numerusform") {
                    messages.back().forms << xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.back().translation = messages.back().forms.join(u'|');
        }
    }
    EXPECT_FALSE(xml.hasError()) << name << ": " << xml.errorString().toStdString();
    EXPECT_GT(messages.size(), 100) << name;
    return messages;
}

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

QSet<QString> Markers(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text)) {
        found.insert(m.captured());
    }
    return found;
}

int CountOf(const QString& text, const char* pattern) {
    return static_cast<int>(text.count(QRegularExpression(QString::fromLatin1(pattern))));
}

// An English sentence: a word of four or more letters once option names
// ("--time-limit") and place markers are left out, and more Latin letters
// than Cyrillic ones.
bool IsEnglishSentence(const QString& text) {
    QString words = text;
    words.remove(QRegularExpression(QStringLiteral("--[a-z-]+|%\\d+")));
    return words.contains(QRegularExpression(QStringLiteral("[a-z]{4,}"))) &&
           CountOf(words, "[A-Za-z]") > CountOf(words, "[\\x{0400}-\\x{04FF}]");
}

// The texts that stay English in Russian too: the faults' error boxes and the
// charts' default title.
bool StaysEnglish(const Message& m) {
    return m.context == u"Errors" || m.context == u"TApplication" || m.context == u"TChart";
}

std::string Name(const Message& m) {
    return (m.context + QStringLiteral(": ") + m.source).toStdString();
}

void ExpectFinished(const QList<Message>& messages) {
    for (const Message& m : messages) {
        EXPECT_TRUE(m.type.isEmpty()) << m.type.toStdString() << ' ' << Name(m);
        EXPECT_FALSE(m.translation.isEmpty()) << Name(m);
        EXPECT_EQ(Markers(m.translation), Markers(m.source)) << Name(m);
    }
}

TEST(Translations, RussianCatalogue) {
    const QList<Message> messages = ReadCatalogue("extremum_ru.ts");
    ExpectFinished(messages);
    for (const Message& m : messages) {
        if (IsEnglishSentence(m.source) && !StaysEnglish(m)) {
            EXPECT_TRUE(HasCyrillic(m.translation)) << "not in Russian: " << Name(m);
        }
        if (!m.forms.isEmpty()) {
            // A count: Russian's three forms, one, a few, many, each with the count.
            EXPECT_EQ(m.forms.size(), 3) << Name(m);
            EXPECT_EQ(m.forms.filter(QStringLiteral("%n")).size(), m.forms.size()) << Name(m);
        } else if (HasCyrillic(m.source) && !IsEnglishSentence(m.source)) {
            // The program's own Russian stays as written.
            EXPECT_EQ(m.translation, m.source) << Name(m);
        }
        if (StaysEnglish(m)) {
            EXPECT_EQ(m.translation, m.source) << Name(m);
        }
    }
}

TEST(Translations, EnglishCatalogue) {
    const QList<Message> messages = ReadCatalogue("extremum_en.ts");
    ExpectFinished(messages);
    for (const Message& m : messages) {
        EXPECT_FALSE(HasCyrillic(m.translation)) << Name(m);
        if (!m.forms.isEmpty()) {
            // A count: English's two forms, one and many, each with the count.
            EXPECT_EQ(m.forms.size(), 2) << Name(m);
            EXPECT_EQ(m.forms.filter(QStringLiteral("%n")).size(), m.forms.size()) << Name(m);
        }
    }
}

}  // namespace

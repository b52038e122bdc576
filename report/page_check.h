// What a protocol's page shows, read as a browser reads it (Gumbo, an HTML5
// parser), and compared with the page of the run made again: every element,
// attribute and word of text, so that nothing a reader sees can differ from
// the run's and nothing can be hidden or added. A page saved again by a
// browser reads the same: the parser settles quoting, entities, implied
// elements and whitespace, and the head may gain its <meta> lines.
//
//   const ShownPage page = ReadShownPage(bytes);
//   if (!page.refusal.isEmpty()) ... (a comment, a script, ...)
//   std::optional<PageDifference> d = ComparePages(page, ReadShownPage(rerun));
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One node of a page: an element with its attributes (by name, in order of
// names) and children, or a text with its runs of white space made one space.
struct PageNode {
    enum class Kind { Element, Text, Comment };
    Kind kind = Kind::Element;
    QString name;  // an element's tag, lower case
    QList<std::pair<QString, QString>> attributes;
    QString text;  // a text's or a comment's
    std::vector<PageNode> children;

    QString Attribute(const QString& name) const;
};

struct ShownPage {
    bool html = false;  // the bytes are a page at all (an <html> or a <body> with elements)
    PageNode head;      // <head>
    PageNode body;      // <body>
    std::optional<QByteArray> data;  // the text of the protocol's data element, when it has one
    QString language;                // <html lang>
    QList<QByteArray> images;  // the bytes of each <img>'s data: URI, in order (empty when none)
    QString refusal;           // what the page holds that no page of the program does
};

// Reads `bytes` as a page. A comment anywhere, or a script other than the
// protocol's data element, is named in `refusal`.
ShownPage ReadShownPage(const QByteArray& bytes, const char* dataId);

struct PageDifference {
    QString where;     // "Проход 2, Выборка, строка 3, столбец q"
    QString protocol;  // what the protocol's page shows there, "нет" for nothing
    QString run;       // what the page of the run made again shows
    int reached = 0;   // how many texts of the page were the same before it
};

// The first place where `shown` differs from `rerun` in what a reader sees:
// the head's title and style sheet, then the body element by element (the
// data element's text and the pictures' sources aside, which the caller
// checks).
std::optional<PageDifference> ComparePages(const ShownPage& shown, const ShownPage& rerun);

/*
 * Parses a page with Gumbo into a tree of PageNode and finds the first place where two such trees
 * differ. ReadShownPage() lets Reader copy the parse tree, and as it goes Reader also fills the
 * page's images, data and refusal. ComparePages() checks the heads by element name, then gives the
 * bodies to Comparer, which walks both trees in step and hands a Place down to say where it
 * stands. The comparison never looks at refusal, data or images, so a caller has to judge those
 * separately.
 */
#include "report/page_check.h"

#include <gumbo.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "core/shown_text.h"

namespace {

// Lends tr() to the free functions and structs below. The translation context is the string
// ProtocolCheck, so another name here would lose the translations filed under it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProtocolCheck)
};

// Gumbo's pieces are slices of the input without a closing zero, so the length has to come along.
QString FromPiece(const char* text, size_t length) {
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// The tag's name; an element HTML does not know by the name it was written with.
QString TagName(const GumboElement& e) {
    // For an unknown tag Gumbo has no normalized name, and without the path below all such
    // elements would compare as equal by name.
    if (e.tag != GUMBO_TAG_UNKNOWN) {
        return QString::fromLatin1(gumbo_normalized_tagname(e.tag));
    }
    // The original tag is the whole start tag as written: "<My-Tag a=1>" loses its "<", the scan
    // stops at the space, and the name is "my-tag". The slice points into the parsed bytes, which
    // must still be alive here.
    QString original = FromPiece(e.original_tag.data, e.original_tag.length);
    original.remove(0, original.startsWith(u'<') ? 1 : 0);
    qsizetype end = 0;
    while (end < original.size() && !original[end].isSpace() && original[end] != u'>' &&
           original[end] != u'/') {
        ++end;
    }
    return original.left(end).toLower();
}

// Copies Gumbo's nodes into PageNode values that own their strings, so the result outlives the
// parse tree. What it gathers on the way goes into `page`, in document order; one Reader serves
// one page.
struct Reader {
    const char* dataId;
    ShownPage& page;

    // Builds the node and, by recursion, everything in it. A text comes back as it was parsed; the
    // call for its parent settles the white space and drops it if nothing is left.
    PageNode Node(const GumboNode& node) {
        PageNode out;
        switch (node.type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                out.kind = PageNode::Kind::Text;
                out.text = QString::fromUtf8(node.v.text.text);
                return out;
            case GUMBO_NODE_COMMENT:
                out.kind = PageNode::Kind::Comment;
                out.text = QString::fromUtf8(node.v.text.text);
                Refuse(Texts::tr("комментарий «%1»").arg(Short(out.text.simplified())));
                return out;
            case GUMBO_NODE_DOCUMENT:
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                // Gumbo keeps a template's name, attributes and children in v.element too, so the
                // code below serves it like an element.
                break;
        }
        const GumboElement& e = node.v.element;
        out.name = TagName(e);
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
            out.attributes.append({QString::fromUtf8(a->name), QString::fromUtf8(a->value)});
        }
        // Comparer compares attribute lists as wholes, so they are sorted to make the order in
        // which a page writes them irrelevant.
        std::sort(out.attributes.begin(), out.attributes.end());
        // All three must match. A script with the right id but another type is refused like any
        // script, because the JSON type is what keeps a browser from running it.
        const bool data =
            out.name == QLatin1String("script") &&
            out.Attribute(QStringLiteral("id")) == QLatin1String(dataId) &&
            out.Attribute(QStringLiteral("type")) == QLatin1String("application/json");
        if (out.name == QLatin1String("script") && !data) {
            Refuse(Texts::tr("скрипт"));
        }
        // A browser does not show a template's content, while TextOf() would count its words as
        // text of the page.
        if (node.type == GUMBO_NODE_TEMPLATE) {
            Refuse(Texts::tr("элемент <%1>").arg(out.name));
        }
        if (out.name == QLatin1String("img")) {
            const QString src = out.Attribute(QStringLiteral("src"));
            const QString png = QStringLiteral("data:image/png;base64,");
            // Every <img> adds an entry, an empty one if its source is not a PNG data URI, so that
            // images[i] belongs to the i-th picture of the page.
            page.images.append(src.startsWith(png)
                                   ? QByteArray::fromBase64(src.mid(png.size()).toLatin1())
                                   : QByteArray());
        }
        // The data element's text is gathered unchanged and kept out of the tree. The comparison
        // therefore sees the element with its attributes but without children.
        QString scriptText;
        for (unsigned i = 0; i < e.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(e.children.data[i]);
            if (data) {
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
                    child->type == GUMBO_NODE_CDATA) {
                    scriptText += QString::fromUtf8(child->v.text.text);
                }
                continue;
            }
            PageNode c = Node(*child);
            if (c.kind == PageNode::Kind::Text) {
                // Line breaks and indents become single spaces, so "a\n  b" equals "a b". Dropping
                // blank texts also keeps the children of both pages at the same indexes, which
                // Compare() relies on.
                c.text = c.text.simplified();
                if (c.text.isEmpty()) {
                    continue;  // white space between elements shows nothing
                }
            }
            out.children.push_back(std::move(c));
        }
        if (data) {
            // There is room for one data text only, so a second element is refused. An empty data
            // element still sets `data`, which tells it apart from a page that has none.
            if (page.data) {
                Refuse(Texts::tr("второй элемент данных"));
            }
            page.data = scriptText.toUtf8();
        }
        return out;
    }

    // Keeps the first reason and ignores later ones; the walk goes on, so the rest of the page is
    // still filled in.
    void Refuse(const QString& what) {
        if (page.refusal.isEmpty()) {
            page.refusal = what;
        }
    }

    // A text of 60 characters stays whole; one of 61 becomes its first 57 and the ellipsis.
    static QString Short(const QString& text) {
        return text.size() > 60 ? text.left(57) + QStringLiteral("…") : text;
    }
};

// The words of a node and everything in it, one space between texts.
QString TextOf(const PageNode& node) {
    if (node.kind == PageNode::Kind::Text) {
        return node.text;
    }
    if (node.kind == PageNode::Kind::Comment) {
        return {};
    }
    // Texts of neighbouring children are joined by a space even where the page has none: <b>a</b>b
    // reads "a b".
    QStringList texts;
    for (const PageNode& c : node.children) {
        const QString t = TextOf(c);
        if (!t.isEmpty()) {
            texts << t;
        }
    }
    return texts.join(u' ');
}

// The cut comes before ShownText(), so the limit counts the page's own characters: 80 stay whole,
// 81 become 77 and the ellipsis.
QString Quoted(const QString& text) {
    const QString shown = ShownText(text.size() > 80 ? text.left(77) + QStringLiteral("…") : text);
    return u'«' + shown + u'»';
}

// How a node reads in a difference: a text in quotes, an element as its tag.
QString Described(const PageNode& node) {
    if (node.kind == PageNode::Kind::Text) {
        return Quoted(node.text);
    }
    if (node.kind == PageNode::Kind::Comment) {
        return Texts::tr("комментарий");
    }
    // Values are cut to 40 characters, and an empty one is left out with its equals sign, so that
    // hidden="" reads as <p hidden>.
    QString tag = u'<' + node.name;
    for (const auto& [name, value] : node.attributes) {
        tag += u' ' + name;
        if (!value.isEmpty()) {
            tag += QStringLiteral("=\"") + ShownText(value.left(40)) + u'"';
        }
    }
    tag += u'>';
    const QString text = TextOf(node);
    return text.isEmpty() ? tag : tag + u' ' + Quoted(text);
}

// Where a reader finds a place of the page: its part (a heading of level 2),
// the part's section (level 3), a paragraph's caption, a table's row and column.
struct Place {
    // A Place is passed and copied by value on the way down, so what a child sets does not leak to
    // its parent or siblings.
    QString part;
    QString section;
    QString paragraph;
    QStringList columns;  // the table's header cells
    bool header = false;  // in the table's header row
    // Row and column count from 0, with -1 for "not in one"; Said() adds 1 for the reader.
    int row = -1;
    int column = -1;
    // Counts from 1 over the whole body; 0 means outside a figure.
    int figure = 0;

    // Joins what is known from the widest to the narrowest. With part "Проход 2", row 2, column 3
    // and a fourth header cell "q" it gives "Проход 2, строка 3, столбец q".
    QString Said() const {
        QStringList parts;
        if (!part.isEmpty()) {
            parts << part;
        }
        if (!section.isEmpty()) {
            parts << section;
        }
        if (!paragraph.isEmpty()) {
            parts << Texts::tr("абзац %1").arg(Quoted(paragraph));
        }
        if (figure > 0) {
            parts << Texts::tr("рисунок %1").arg(figure);
        }
        if (header) {
            parts << Texts::tr("заголовок таблицы");
        } else if (row >= 0) {
            parts << Texts::tr("строка %1").arg(row + 1);
        }
        if (column >= 0) {
            // value() gives an empty string for a column beyond the header cells, and the column
            // is then named by its number.
            const QString name = columns.value(column);
            parts << (name.isEmpty() ? Texts::tr("столбец %1").arg(column + 1)
                                     : Texts::tr("столбец %1").arg(name));
        }
        return parts.isEmpty() ? Texts::tr("начало страницы") : parts.join(QStringLiteral(", "));
    }
};

// The counters run through the whole walk and are never reset, so each comparison needs a Comparer
// of its own.
struct Comparer {
    int figures = 0;
    int reached = 0;  // the texts found the same so far

    std::optional<PageDifference> Differ(const Place& place, const QString& shown,
                                         const QString& run) const {
        return PageDifference{place.Said(), shown, run, reached};
    }

    // The place of `r`'s children, from the run's page (the honest one):
    // where `r` stands and what it is.
    Place Enter(const PageNode& r, Place place) {
        if (r.name == QLatin1String("p")) {
            // Only <b> elements directly in the paragraph count, and the last of them gives the
            // caption.
            place.paragraph.clear();
            for (const PageNode& c : r.children) {
                if (c.name == QLatin1String("b")) {
                    place.paragraph = TextOf(c);
                }
            }
            if (place.paragraph.isEmpty()) {
                place.paragraph = Texts::tr("без подписи");
            }
        } else if (r.name == QLatin1String("table")) {
            // The header cells are read before any row is visited, so a difference in any row can
            // name its column. Clearing first keeps a table inside another from taking over the
            // outer one's columns and row.
            place.columns.clear();
            place.row = -1;
            for (const PageNode& part : r.children) {
                if (part.name != QLatin1String("thead")) {
                    continue;
                }
                for (const PageNode& tr : part.children) {
                    for (const PageNode& th : tr.children) {
                        place.columns << TextOf(th);
                    }
                }
            }
        } else if (r.name == QLatin1String("thead")) {
            place.header = true;
        } else if (r.name == QLatin1String("figure")) {
            // Compare() enters an element once, after its name and attributes have matched, so the
            // number is the figure's order in the page.
            place.figure = ++figures;
        }
        return place;
    }

    // Goes depth first: kind and name, then text or attributes, then the children in order. The
    // first mismatch ends the walk, so the answer is the earliest one in the document; no value
    // means the two subtrees agree.
    std::optional<PageDifference> Compare(const PageNode& p, const PageNode& r, Place place) {
        if (p.kind != r.kind || p.name != r.name) {
            return Differ(place, Described(p), Described(r));
        }
        if (p.kind != PageNode::Kind::Element) {
            if (p.text != r.text) {
                return Differ(place, Quoted(p.text), Quoted(r.text));
            }
            ++reached;
            return std::nullopt;
        }
        // A picture's source is its own check (its digest); every other attribute shows.
        const auto shownAttributes = [](const PageNode& n) {
            QList<std::pair<QString, QString>> a = n.attributes;
            if (n.name == QLatin1String("img")) {
                a.removeIf([](const auto& kv) { return kv.first == QLatin1String("src"); });
            }
            return a;
        };
        if (shownAttributes(p) != shownAttributes(r)) {
            return Differ(place, Described(p), Described(r));
        }
        Place inside = Enter(r, place);
        // Both count within this parent only: rows start again at 0 in each table body, and cells
        // in each row.
        int row = 0;
        int column = 0;
        // Running to the longer list brings the extra children of either page to the null checks
        // below; at least one of the two pointers is set at every step.
        const size_t n = std::max(p.children.size(), r.children.size());
        for (size_t i = 0; i < n; ++i) {
            Place at = inside;
            const PageNode* rc = i < r.children.size() ? &r.children[i] : nullptr;
            const PageNode* pc = i < p.children.size() ? &p.children[i] : nullptr;
            // The run's node says what stands here; the shown page's node does so only past the
            // run's end.
            const PageNode& guide = rc != nullptr ? *rc : *pc;
            if (guide.name == QLatin1String("tr")) {
                at.row = inside.header ? -1 : row++;
            } else if (guide.name == QLatin1String("td") || guide.name == QLatin1String("th")) {
                at.column = column++;
            }
            if (rc == nullptr) {
                return Differ(at, Texts::tr("добавлено: %1").arg(Described(*pc)), Texts::tr("нет"));
            }
            if (pc == nullptr) {
                return Differ(at, Texts::tr("нет"), Described(*rc));
            }
            // An element added or left out shifts the rest: named as such.
            const auto same = [](const PageNode& a, const PageNode& b) {
                return a.kind == b.kind && a.name == b.name;
            };
            if (!same(*pc, *rc)) {
                // Looks one child ahead. With div, p shown and p in the run, the shown page's next
                // child matches the run's p, so the div is reported as added. Without this the
                // difference would read as a div in place of a p.
                if (i + 1 < p.children.size() && same(p.children[i + 1], *rc)) {
                    return Differ(at, Texts::tr("добавлено: %1").arg(Described(*pc)),
                                  Texts::tr("нет"));
                }
                // The mirror case: the shown node matches the run's next one, so the run's current
                // node was left out. If neither test holds, Compare() below reports one node in
                // place of the other.
                if (i + 1 < r.children.size() && same(*pc, r.children[i + 1])) {
                    return Differ(at, Texts::tr("нет"), Described(*rc));
                }
            }
            if (auto d = Compare(*pc, *rc, at)) {
                return d;
            }
            // What follows a heading stands in its part (level 2) or section (level 3).
            if (rc->name == QLatin1String("h1") || rc->name == QLatin1String("h2")) {
                // Changed only after the heading itself compared equal, so a difference within a
                // heading is placed in the part before it. Setting `inside` makes the title hold
                // for the siblings that follow, and a new part drops the old section.
                inside.part = rc->name == QLatin1String("h2") ? TextOf(*rc) : QString();
                inside.section.clear();
            } else if (rc->name == QLatin1String("h3")) {
                inside.section = TextOf(*rc);
            }
        }
        return std::nullopt;
    }
};

}  // namespace

// A missing attribute and an empty one both give an empty string.
QString PageNode::Attribute(const QString& attributeName) const {
    for (const auto& [n, v] : attributes) {
        if (n == attributeName) {
            return v;
        }
    }
    return {};
}

ShownPage ReadShownPage(const QByteArray& bytes, const char* dataId) {
    ShownPage page;
    // Gumbo's tree points into `bytes`, and Reader copies what it needs, so the tree may be
    // destroyed once the nodes are built.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(),
                                                   static_cast<size_t>(bytes.size()));
    Reader reader{dataId, page};
    // Comments before <html> or after it hang on the document.
    const GumboVector& top = output->document->v.document.children;
    // The <html> element is in this list too, but is left to the call below: reading it twice
    // would add its pictures twice.
    for (unsigned i = 0; i < top.length; ++i) {
        const auto* node = static_cast<const GumboNode*>(top.data[i]);
        if (node->type == GUMBO_NODE_COMMENT) {
            reader.Node(*node);
        }
    }
    const PageNode html = reader.Node(*output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    page.language = html.Attribute(QStringLiteral("lang"));
    for (const PageNode& part : html.children) {
        if (part.name == QLatin1String("head")) {
            page.head = part;
        } else if (part.name == QLatin1String("body")) {
            page.body = part;
        }
    }
    // Gumbo supplies <html>, <head> and <body> for any input, so their presence proves nothing.
    // Plain text yields a body that holds just a text, and `html` stays false.
    page.html = !page.body.children.empty() &&
                std::any_of(page.body.children.begin(), page.body.children.end(),
                            [](const PageNode& n) { return n.kind == PageNode::Kind::Element; });
    return page;
}

std::optional<PageDifference> ComparePages(const ShownPage& shown, const ShownPage& rerun) {
    // Only Compare() counts texts, so a difference found in the head comes with `reached` 0.
    Comparer comparer;
    Place head;
    head.part = Texts::tr("заголовок страницы");
    // The head shows the title, and its style sheet decides what shows: both
    // the run's. A browser's re-save adds <meta> lines that say the encoding.
    const PageNode* style = nullptr;
    const PageNode* title = nullptr;
    for (const PageNode& n : shown.head.children) {
        // Other <meta> elements, such as a refresh, do not pass here and are reported as added.
        const bool encoding =
            n.name == QLatin1String("meta") &&
            (!n.Attribute(QStringLiteral("charset")).isEmpty() ||
             n.Attribute(QStringLiteral("http-equiv"))
                     .compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0);
        if (encoding) {
            continue;
        }
        // The slot is null for an element that is neither, and already filled for a second style
        // or title; both count as added.
        const PageNode** slot = n.name == QLatin1String("style")   ? &style
                                : n.name == QLatin1String("title") ? &title
                                                                   : nullptr;
        if (slot == nullptr || *slot != nullptr) {
            return comparer.Differ(head, Texts::tr("добавлено: %1").arg(Described(n)),
                                   Texts::tr("нет"));
        }
        *slot = &n;
    }
    for (const PageNode& r : rerun.head.children) {
        const PageNode* p = r.name == QLatin1String("style")   ? style
                            : r.name == QLatin1String("title") ? title
                                                               : nullptr;
        if (r.name != QLatin1String("style") && r.name != QLatin1String("title")) {
            continue;
        }
        if (p == nullptr) {
            return comparer.Differ(head, Texts::tr("нет"), Described(r));
        }
        if (p->name == QLatin1String("style")
                ? TextOf(*p) != TextOf(r)
                : p->attributes != r.attributes || TextOf(*p) != TextOf(r)) {
            return comparer.Differ(head, Described(*p), Described(r));
        }
    }
    return comparer.Compare(shown.body, rerun.body, Place{});
}

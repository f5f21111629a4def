/*
 * Turns the text of a selection formula into an SQL condition with '?' placeholders. Lexer cuts
 * the text into tokens, Parser builds a Node tree from them by recursive descent and collects the
 * fields it meets, and emit walks the tree to write the SQL and the values to bind.
 * SelectionFormula::parse runs the first two steps and keeps either a tree or an error text; toSql
 * runs the last one with the caller's resolver. The functions at the end handle sort fields,
 * formula values and text literals, which need no tree.
 */
#include "printing/report_formula.h"

#include <QDate>
#include <QRegularExpression>

namespace hal {

namespace {

// There is no kind for blanks, which are dropped between tokens. End closes every list that was
// split without an error.
enum class Tok { End, Field, Number, String, Word, Op, LParen, RParen, LBracket, RBracket, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;  // field content, number text, unquoted string, word or operator
    int pos = 0;   // 1-based position in the formula

    // As the formula wrote it, for messages.
    QString shown() const {
        // Only the delimiters are put back: a word shows in lower case, and a text shows in double
        // quotes even if the formula wrote it in apostrophes.
        if (kind == Tok::Field) return u'{' + text + u'}';
        if (kind == Tok::String) return u'"' + text + u'"';
        return text;
    }
};

// Splits a formula into tokens; fails on a character the language does not have.
class Lexer {
  public:
    explicit Lexer(const QString& text) : s_(text) {}

    // On success the list ends with an End token, which lets the parser look at its current token
    // without checking bounds. On failure out keeps the tokens read so far, so the caller must go
    // by the result.
    bool run(QList<Token>* out, QString* error) {
        while (true) {
            skipBlanks();
            Token t;
            t.pos = i_ + 1;
            if (i_ >= s_.size()) {
                out->append(t);
                return true;
            }
            const QChar c = s_[i_];
            if (c == u'{') {
                // The field ends at the first closing brace; braces do not nest. The content is
                // kept as written, blanks included, and Parser::field() checks its shape.
                const int close = s_.indexOf(u'}', i_);
                if (close < 0)
                    return fail(error, t.pos, QStringLiteral("the field has no closing }"));
                t.kind = Tok::Field;
                t.text = s_.mid(i_ + 1, close - i_ - 1);
                i_ = close + 1;
            } else if (c == u'"' || c == u'\'') {
                // An unclosed text is reported at its opening quote, because t.pos was taken
                // before reading began.
                if (!readString(c, &t.text))
                    return fail(error, t.pos, QStringLiteral("the text has no closing quote"));
                t.kind = Tok::String;
            } else if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
                // Digits and points are taken together, so "1.2.3" becomes one Number token, which
                // literal() refuses for its second point.
                const int start = i_;
                while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.')) ++i_;
                t.kind = Tok::Number;
                t.text = s_.mid(start, i_ - start);
            } else if (c.isLetter() || c == u'_') {
                const int start = i_;
                while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_')) ++i_;
                t.kind = Tok::Word;
                // Lower case here makes the keywords and function names case-insensitive: the
                // parser compares with "and", "ucase" and the like only.
                t.text = s_.mid(start, i_ - start).toLower();
            } else if (c == u'<' || c == u'>' || c == u'=' || c == u'-') {
                t.kind = Tok::Op;
                t.text = c;
                ++i_;
                // Only < and > can start a two-character operator: "<=", "<>" and ">=" become one
                // token, while "=<" stays two.
                if (c != u'-' && c != u'=' && i_ < s_.size() &&
                    (s_[i_] == u'=' || (c == u'<' && s_[i_] == u'>'))) {
                    t.text += s_[i_++];
                }
            } else if (c == u'(' || c == u')' || c == u'[' || c == u']' || c == u',') {
                t.kind = c == u'('   ? Tok::LParen
                         : c == u')' ? Tok::RParen
                         : c == u'[' ? Tok::LBracket
                         : c == u']' ? Tok::RBracket
                                     : Tok::Comma;
                t.text = c;
                ++i_;
            } else {
                return fail(error, t.pos, QStringLiteral("'%1' is not allowed here").arg(c));
            }
            out->append(t);
        }
    }

  private:
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    // A quote inside a string is written twice.
    bool readString(QChar quote, QString* text) {
        ++i_;
        while (i_ < s_.size()) {
            // A doubled quote gives one character and reading goes on; a single one ends the text.
            // So 'it''s' gives it's, and '' gives an empty text. The other kind of quote is an
            // ordinary character here.
            if (s_[i_] == quote) {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                    text->append(quote);
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            text->append(s_[i_++]);
        }
        return false;
    }
    static bool fail(QString* error, int pos, const QString& why) {
        *error = QStringLiteral("Error in formula at position %1: %2.").arg(pos).arg(why);
        return false;
    }

    // Held by reference, so the formula text must outlive the lexer.
    const QString& s_;
    int i_ = 0;
};

}  // namespace

// One operation or operand of the parsed formula. Nodes are shared as const once built, so copies
// of a SelectionFormula can use the same tree.
struct SelectionFormula::Node {
    enum Kind { Or, And, Not, Compare, In, Field, Literal, Upper, Lower, Trim, Left };
    Kind kind = Literal;
    QString op;      // comparison operator
    // For Left this holds the number of characters instead.
    QVariant value;  // literal value
    int field = -1;  // index into fields_
    // Or, And and Compare have two children; Not, In, Upper, Lower, Trim and Left have one; Field
    // and Literal have none. emit() indexes the children without checking, so the parser must keep
    // to these counts.
    QList<std::shared_ptr<const Node>> children;
    QVariantList list;  // values of an in-list

    bool isCondition() const {
        return kind == Or || kind == And || kind == Not || kind == Compare || kind == In;
    }
};

namespace {

using NodePtr = std::shared_ptr<const SelectionFormula::Node>;
using Node = SelectionFormula::Node;

// One method per level of binding, loosest first: parseOr, parseAnd, parseNot, parseComparison,
// parseValue. Thus "a or b and c" groups as "a or (b and c)", and "not a = 1" negates the whole
// comparison. A method returns null after a failure, with the reason in error_.
class Parser {
  public:
    Parser(const QList<Token>& tokens, QList<ReportField>* fields) : t_(tokens), fields_(fields) {}

    NodePtr parseAll(QString* error) {
        NodePtr n = parseOr();
        // The grammar lets a lone value through, so "{T.C}" alone parses and has to be refused
        // here.
        if (n && !n->isCondition()) failAt(t_[0], QStringLiteral("the formula is no condition"));
        // Whatever the grammar could not attach is still waiting. In "{T.A} = 1 = 2" the
        // comparison ends after the first 1, and the second = is reported as unexpected.
        if (n && error_.isEmpty() && peek().kind != Tok::End)
            failAt(peek(), QStringLiteral("unexpected '%1'").arg(peek().shown()));
        if (!error_.isEmpty()) {
            *error = error_;
            return nullptr;
        }
        return n;
    }

  private:
    const Token& peek() const { return t_[i_]; }
    bool isWord(const char* w) const {
        return peek().kind == Tok::Word && peek().text == QLatin1String(w);
    }
    bool isOp(const char* o) const {
        return peek().kind == Tok::Op && peek().text == QLatin1String(o);
    }

    NodePtr failAt(const Token& t, const QString& why) {
        // The first reason wins. Callers higher up may add a vaguer one while the failure passes
        // through them, and it must not replace the exact one.
        if (error_.isEmpty()) {
            error_ =
                t.kind == Tok::End
                    ? QStringLiteral("Error in formula: %1 at the end.").arg(why)
                    : QStringLiteral("Error in formula at position %1: %2.").arg(t.pos).arg(why);
        }
        return nullptr;
    }
    // Moves on only when the kind fits, so a failure is reported at the token that stands in the
    // wrong place.
    bool expect(Tok kind, const char* what) {
        if (peek().kind != kind) {
            failAt(peek(), QStringLiteral("%1 expected").arg(QLatin1String(what)));
            return false;
        }
        ++i_;
        return true;
    }
    // A null passes through untouched, since its reason is already recorded.
    NodePtr requireCondition(NodePtr n, const Token& at) {
        if (n && !n->isCondition()) return failAt(at, QStringLiteral("a condition is expected"));
        return n;
    }

    // A lone operand passes through, so that "(a = 1)" and "({T.C})" parse;
    // "and", "or" and "not" accept conditions only.
    NodePtr joinLeft(Node::Kind kind, const char* word, NodePtr (Parser::*next)()) {
        const Token& first = peek();
        NodePtr left = (this->*next)();
        // Each round makes the tree so far the left child of a new node, so "a or b or c" becomes
        // (a or b) or c.
        while (left && isWord(word)) {
            // The left side is checked only once a joining word follows. Checking it earlier would
            // refuse "({T.C}) = 1", where the parentheses hold a value.
            if (!requireCondition(left, first)) return nullptr;
            ++i_;
            const Token& at = peek();
            NodePtr right = requireCondition((this->*next)(), at);
            if (!right) return nullptr;
            // Chains grow the tree as deep as they are long.
            if (++joins_ > kMaxJoins) return failAt(at, QStringLiteral("the formula is too long"));
            auto n = std::make_shared<Node>();
            n->kind = kind;
            n->children = {left, right};
            left = n;
        }
        return left;
    }
    NodePtr parseOr() {
        // Parentheses and "not" nest by recursion; a bound keeps a freak
        // formula from exhausting the stack.
        if (++depth_ > kMaxDepth)
            return failAt(peek(), QStringLiteral("the formula nests too deeply"));
        NodePtr n = joinLeft(Node::Or, "or", &Parser::parseAnd);
        // The early returns on failure leave depth_ raised, which does no harm because a failure
        // ends the whole parse.
        --depth_;
        return n;
    }
    NodePtr parseAnd() { return joinLeft(Node::And, "and", &Parser::parseNot); }
    NodePtr parseNot() {
        if (isWord("not")) {
            // "not" calls parseNot() again without passing through parseOr(), so it has to count
            // its own level.
            if (++depth_ > kMaxDepth)
                return failAt(peek(), QStringLiteral("the formula nests too deeply"));
            ++i_;
            const Token& at = peek();
            NodePtr inner = requireCondition(parseNot(), at);
            if (!inner) return nullptr;
            --depth_;
            auto n = std::make_shared<Node>();
            n->kind = Node::Not;
            n->children = {inner};
            return n;
        }
        return parseComparison();
    }
    // Reads a value and, if an operator or "in" follows, the rest of the condition. Otherwise the
    // operand is returned as it is, which may be a condition in parentheses. Comparisons do not
    // chain.
    NodePtr parseComparison() {
        const Token& at = peek();
        NodePtr left = parseValue();
        if (!left) return nullptr;
        static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                        QStringLiteral("<"),  QStringLiteral(">"),
                                        QStringLiteral("<="), QStringLiteral(">=")};
        // A minus is an Op token as well, but it is not in the list: the language has no
        // subtraction, and a minus only introduces a negative number.
        if (peek().kind == Tok::Op && ops.contains(peek().text)) {
            const QString op = t_[i_++].text;
            const Token& rightAt = peek();
            NodePtr right = parseValue();
            if (!right) return nullptr;
            if (left->isCondition()) return failAt(at, QStringLiteral("a value is expected"));
            if (right->isCondition()) return failAt(rightAt, QStringLiteral("a value is expected"));
            auto n = std::make_shared<Node>();
            n->kind = Node::Compare;
            n->op = op;
            n->children = {left, right};
            return n;
        }
        if (isWord("in")) {
            ++i_;
            if (left->isCondition()) return failAt(at, QStringLiteral("a value is expected"));
            auto n = std::make_shared<Node>();
            n->kind = Node::In;
            n->children = {left};
            if (!expect(Tok::LBracket, "[")) return nullptr;
            // Each round consumes a literal or fails, and End is no literal, so an unclosed list
            // cannot loop. "[]" skips the loop and leaves an empty list, which emit() handles.
            while (peek().kind != Tok::RBracket) {
                std::optional<QVariant> v = literal();
                if (!v)
                    return failAt(peek(),
                                  QStringLiteral("a number or text is expected in the list"));
                n->list.append(*v);
                if (peek().kind == Tok::Comma) {
                    ++i_;
                    // A comma promises another value, so "[1, 2,]" is refused.
                    if (peek().kind == Tok::RBracket)
                        return failAt(peek(), QStringLiteral("a value is expected"));
                } else if (peek().kind != Tok::RBracket) {
                    return failAt(peek(), QStringLiteral(", or ] expected"));
                }
            }
            ++i_;
            return n;
        }
        return left;
    }

    // A number (with a leading minus) or a text.
    std::optional<QVariant> literal() {
        bool negative = false;
        // Looking one token ahead stays within the list, because an Op token is always followed at
        // least by End. A minus before anything but a number is not consumed, and the function
        // then returns nothing.
        if (isOp("-") && t_[i_ + 1].kind == Tok::Number) {
            negative = true;
            ++i_;
        }
        const Token& t = peek();
        if (t.kind == Tok::String && !negative) {
            ++i_;
            return QVariant(t.text);
        }
        if (t.kind != Tok::Number) return std::nullopt;
        ++i_;
        if (t.text.count(u'.') > 1) return std::nullopt;
        if (t.text.contains(u'.')) {
            const double d = t.text.toDouble();
            return QVariant(negative ? -d : d);
        }
        bool ok = false;
        const qlonglong n = t.text.toLongLong(&ok, 10);
        // Whole numbers must fit 64 bits, and larger ones are refused. The sign is applied after
        // this test, so the lowest number accepted is -9223372036854775807.
        if (!ok) return std::nullopt;
        return QVariant(negative ? -n : n);
    }

    // Reads one operand. Despite its name it can return a condition, when parentheses hold one, so
    // callers that need a value must test isCondition().
    NodePtr parseValue() {
        const Token t = peek();
        switch (t.kind) {
            case Tok::LParen: {
                ++i_;
                // Going back to parseOr() allows a full formula inside the parentheses and counts
                // the nesting level.
                NodePtr inner = parseOr();
                if (!inner || !expect(Tok::RParen, ")")) return nullptr;
                return inner;
            }
            case Tok::Field:
                return field(t);
            case Tok::Number:
            case Tok::String: {
                std::optional<QVariant> v = literal();
                if (!v) return failAt(t, QStringLiteral("'%1' is no number").arg(t.text));
                auto n = std::make_shared<Node>();
                n->value = *v;
                return n;
            }
            case Tok::Op:
                if (t.text == QLatin1String("-")) {
                    std::optional<QVariant> v = literal();
                    if (!v) return failAt(t, QStringLiteral("a number is expected after -"));
                    auto n = std::make_shared<Node>();
                    n->value = *v;
                    return n;
                }
                break;
            case Tok::Word:
                // Keywords are words too: an "and" where a value should stand ends up in
                // function() and is reported as not known.
                return function(t);
            default:
                break;
        }
        if (t.kind == Tok::End) return failAt(t, QStringLiteral("a value is expected"));
        return failAt(t, QStringLiteral("unexpected '%1'").arg(t.shown()));
    }

    NodePtr field(const Token& t) {
        ++i_;
        // Exactly two names of letters, digits or underscores, parted by a point, with blanks
        // allowed around the pair. "{A.B.C}" and "{A}" are refused.
        static const QRegularExpression shape(QStringLiteral("^\\s*(\\w+)\\.(\\w+)\\s*$"));
        const QRegularExpressionMatch m = shape.match(t.text);
        if (!m.hasMatch())
            return failAt(t, QStringLiteral("{%1} is no field of a table").arg(t.text));
        // A field named twice is added twice. Each Field node refers to its own entry by index, so
        // entries must not be removed or reordered while the tree is in use.
        fields_->append({m.captured(1), m.captured(2)});
        auto n = std::make_shared<Node>();
        n->kind = Node::Field;
        n->field = int(fields_->size()) - 1;
        return n;
    }

    NodePtr function(const Token& t) {
        ++i_;
        const QString name = t.text;
        if (name == QLatin1String("date") || name == QLatin1String("datetime")) return date(t);
        const bool upper = name == QLatin1String("ucase") || name == QLatin1String("uppercase");
        const bool lower = name == QLatin1String("lcase") || name == QLatin1String("lowercase");
        const bool trim = name == QLatin1String("trim");
        const bool left = name == QLatin1String("left");
        if (!upper && !lower && !trim && !left)
            return failAt(t, QStringLiteral("'%1' is not known").arg(t.text));
        if (!expect(Tok::LParen, "(")) return nullptr;
        const Token& at = peek();
        // The argument may be nested, as in Left(Trim({T.C}), 3). parseOr() also accepts
        // conditions, hence the check that follows.
        NodePtr arg = parseOr();
        if (!arg) return nullptr;
        if (arg->isCondition()) return failAt(at, QStringLiteral("a value is expected"));
        auto n = std::make_shared<Node>();
        n->kind = upper ? Node::Upper : lower ? Node::Lower : trim ? Node::Trim : Node::Left;
        n->children = {arg};
        // Left(text, count): the count is a whole number of characters.
        if (left) {
            if (!expect(Tok::Comma, ",")) return nullptr;
            if (peek().kind != Tok::Number || peek().text.contains(u'.'))
                return failAt(peek(), QStringLiteral("a whole number is expected"));
            // The count is kept in the Left node itself, not as a second child, and emit() binds
            // it after the argument.
            n->value = t_[i_++].text.toLongLong();
        }
        if (!expect(Tok::RParen, ")")) return nullptr;
        return n;
    }

    // date(y, m, d) and DateTime(y, m, d[, h, m, s]): the day as stored, ISO text.
    NodePtr date(const Token& t) {
        if (!expect(Tok::LParen, "(")) return nullptr;
        QList<int> parts;
        while (true) {
            if (peek().kind != Tok::Number || peek().text.contains(u'.'))
                return failAt(peek(), QStringLiteral("a whole number is expected"));
            parts.append(t_[i_++].text.toInt());
            if (peek().kind == Tok::Comma) {
                ++i_;
                continue;
            }
            if (!expect(Tok::RParen, ")")) return nullptr;
            break;
        }
        // Both names accept three or six numbers. The last three are counted, but only the day
        // goes into the value: DateTime(2020, 1, 2, 10, 30, 0) gives 2020-01-02.
        if (parts.size() != 3 && parts.size() != 6)
            return failAt(t, QStringLiteral("a date needs year, month and day"));
        const QDate d(parts[0], parts[1], parts[2]);
        if (!d.isValid()) return failAt(t, QStringLiteral("there is no such date"));
        auto n = std::make_shared<Node>();
        n->value = d.toString(Qt::ISODate);
        return n;
    }

    static constexpr int kMaxDepth = 100;
    // Joined chains are built in a loop and escape kMaxDepth, yet emit() walks them by recursion.
    // The count runs over the whole formula, not per chain.
    static constexpr int kMaxJoins = 2000;
    const QList<Token>& t_;
    // Points into the SelectionFormula being built, which must stay in place until parseAll()
    // returns.
    QList<ReportField>* fields_;
    int i_ = 0;
    int depth_ = 0;
    int joins_ = 0;
    QString error_;
};

// Writes the node and everything below it. Values must be appended in the order their '?' marks
// are written. If the resolver returns the plain column names, {T.A} = 5 and {T.B} in ["x", "y"]
// gives ((T.A = ?) AND (T.B IN (?, ?))) with the values 5, x, y.
bool emit(const Node& n, const QList<ReportField>& fields, const ReportFieldResolver& resolve,
          ReportCondition* out, WriteResult& st) {
    switch (n.kind) {
        case Node::Or:
        case Node::And:
            // Each condition brings its own parentheses, so the grouping of the tree holds
            // whatever precedence SQL gives its operators.
            out->sql += u'(';
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            out->sql += n.kind == Node::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
            if (!emit(*n.children[1], fields, resolve, out, st)) return false;
            out->sql += u')';
            return true;
        case Node::Not:
            out->sql += QStringLiteral("(NOT ");
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            out->sql += u')';
            return true;
        case Node::Compare:
            out->sql += u'(';
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            // The operator goes into the SQL as text; parseComparison() admits only its six fixed
            // ones.
            out->sql += u' ' + n.op + u' ';
            if (!emit(*n.children[1], fields, resolve, out, st)) return false;
            out->sql += u')';
            return true;
        case Node::In: {
            // The left operand is skipped, so its field is not resolved and its literals are not
            // bound.
            if (n.list.isEmpty()) {
                // An empty list holds nothing: no row is selected.
                out->sql += QStringLiteral("(0 = 1)");
                return true;
            }
            out->sql += u'(';
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            QStringList marks;
            for (const QVariant& v : n.list) {
                marks.append(QStringLiteral("?"));
                out->values.append(v);
            }
            out->sql +=
                QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral("))");
            return true;
        }
        case Node::Field: {
            std::optional<QString> sql = resolve(fields[n.field], st);
            // The resolver has put its reason into st. The SQL written so far is incomplete, and
            // toSql() drops it.
            if (!sql) return false;
            out->sql += *sql;
            return true;
        }
        case Node::Literal:
            out->sql += u'?';
            out->values.append(n.value);
            return true;
        case Node::Upper:
        case Node::Lower:
            out->sql += n.kind == Node::Upper ? QStringLiteral("UCase(") : QStringLiteral("LCase(");
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            out->sql += u')';
            return true;
        case Node::Trim:
            out->sql += QStringLiteral("TRIM(");
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            out->sql += u')';
            return true;
        case Node::Left:
            out->sql += QStringLiteral("SUBSTR(");
            if (!emit(*n.children[0], fields, resolve, out, st)) return false;
            out->sql += QStringLiteral(", 1, ?)");
            // This mark stands after the argument's SQL, so the count has to follow the argument's
            // values.
            out->values.append(n.value);
            return true;
    }
    // Not reached as long as every kind has its case above.
    return false;
}

}  // namespace

// Leaves the result in one of three states: a tree, nothing at all for a blank text, or an error
// text without tree and fields. isEmpty() is true in the last two, so callers need ok() to tell
// them apart.
SelectionFormula SelectionFormula::parse(const QString& text) {
    SelectionFormula f;
    if (text.trimmed().isEmpty()) return f;
    QList<Token> tokens;
    if (!Lexer(text).run(&tokens, &f.error_)) return f;
    Parser p(tokens, &f.fields_);
    f.root_ = p.parseAll(&f.error_);
    // The parser may have collected fields before it failed; a formula with an error names none.
    if (!f.root_) f.fields_.clear();
    return f;
}

std::optional<ReportCondition> SelectionFormula::toSql(const ReportFieldResolver& resolve,
                                                       WriteResult& st) const {
    // This must come before the test of root_: a failed formula has no tree either and would
    // otherwise pass as an empty condition that selects every row.
    if (!ok()) {
        st.refuse(error_);
        return std::nullopt;
    }
    ReportCondition c;
    if (!root_) return c;
    if (!emit(*root_, fields_, resolve, &c, st)) return std::nullopt;
    return c;
}

// The whole text must be one field with an optional sign. "- { T.C }" gives T and C, descending.
std::optional<ReportSortField> parseReportSortField(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([+-]?)\\s*\\{\\s*(\\w+)\\.(\\w+)\\s*\\}\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return ReportSortField{{m.captured(2), m.captured(3)}, m.captured(1) == QLatin1String("-")};
}

std::optional<ReportFormulaValue> parseReportFormulaValue(const QString& text) {
    // Splitting at the first equals sign leaves later ones in the value: "A = 'x=y'" gives x=y.
    const int eq = text.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    ReportFormulaValue v;
    v.name = text.left(eq).trimmed();
    static const QRegularExpression name(QStringLiteral("^\\w+$"));
    if (!name.match(v.name).hasMatch()) return std::nullopt;
    const QString rest = text.mid(eq + 1).trimmed();
    const int first = rest.indexOf(u'\'');
    const int last = rest.lastIndexOf(u'\'');
    // Requiring last > first refuses a lone apostrophe. "Name= 'O'Brien'" gives O'Brien, with the
    // inner apostrophe kept.
    if (first == 0 && last > first) {
        v.value = rest.mid(first + 1, last - first - 1);
    } else if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"')) {
        // Here inner quotes are doubled, so "a""b" gives a"b. The length test keeps a single quote
        // from counting as both opening and closing.
        v.value =
            rest.mid(1, rest.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    } else if (!rest.contains(u'\'') && !rest.contains(u'"')) {
        // An unquoted value is taken as it stands and may be empty; one with a stray quote is
        // refused.
        v.value = rest;
    } else {
        return std::nullopt;
    }
    return v;
}

// The counterpart of Lexer::readString(): 5" becomes "5""" and is read back as 5". Apostrophes
// need no doubling inside double quotes.
QString reportFormulaString(const QString& value) {
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace hal

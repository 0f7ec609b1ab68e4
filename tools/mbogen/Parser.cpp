/*
 * Reads model text line by line into the shared Model. parseFile splits each line with splitLine,
 * opens a block at each unindented line and hands indented lines to packageLine or entityLine,
 * whichever block_ selects. Most errors are recorded in Diagnostics and parsing goes on, so one
 * run can report many of them; the partly filled declarations stay in the model, and a caller has
 * to look at the diagnostics before using it. References between classes are not followed here.
 * Lines that depend on an earlier one, such as 'where' or 'binds', attach to the last finder of
 * the open entity, so line order matters.
 */
#include "Parser.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace mbogen {

namespace {

// For these keywords splitLine keeps the text as written and fills no tokens, so '#', quotes and
// parentheses reach the SQL unchanged. entityLine reads them through `rest`.
const char* kSqlKeywords[] = {"where", "order", "tail", "select"};

bool isSqlKeyword(const std::string& k) {
    for (const char* s : kSqlKeywords)
        if (k == s) return true;
    return false;
}

// The cast to unsigned char is required: std::isspace has undefined behaviour for negative char
// values, which bytes outside ASCII can be.
std::string trimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

// Works in passes whose order matters: the comment goes first, then the parenthesis groups are cut
// out, and only what remains is split into words. So 'operation close void (id string)' gives the
// tokens close and void, with 'id string' in `paren`. Returns false with `error` set when a quote
// or a parenthesis stays open; `out` is then only partly filled.
bool Parser::splitLine(const std::string& raw, Line& out, std::string& error) {
    std::size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    // Any leading blank or tab makes the line belong to the open block; the depth carries no
    // meaning.
    out.indented = i > 0;
    std::size_t k = i;
    while (k < raw.size() && !std::isspace(static_cast<unsigned char>(raw[k]))) ++k;
    out.keyword = raw.substr(i, k - i);
    // The test on k matters for a keyword that ends its line: substr(k + 1) would then start past
    // the end and throw std::out_of_range.
    std::string rest = k < raw.size() ? raw.substr(k + 1) : std::string();
    if (isSqlKeyword(out.keyword)) {
        out.rest = trimRight(rest);  // SQL is verbatim: no comments, no tokens
        return true;
    }
    // Tokens: words, "quoted strings", with '#' starting a comment outside quotes.
    std::string line;
    bool quoted = false;
    // The quote characters stay in `line`, because the group search and the word split below track
    // quoting again for themselves.
    for (char c : rest) {
        if (c == '"') quoted = !quoted;
        if (c == '#' && !quoted) break;
        line.push_back(c);
    }
    if (quoted) {
        error = "unterminated quoted text";
        return false;
    }
    // Taken before the groups are cut out, so 'member' and 'synchronized', which read `rest`, see
    // their parentheses and quotes but not a trailing comment.
    out.rest = trimRight(line);
    // Pull out "columns( ... )" and the first "( ... )" group.
    // A quoted name may hold parentheses: result columns are named "(x.*)".
    auto takeGroup = [&](std::size_t open, std::string& into) -> bool {
        // The first ')' outside quotes ends the group; groups do not nest. In columns("(x.*)"
        // long) the parenthesis within the quotes is passed over and the group is '"(x.*)" long'.
        auto close = std::string::npos;
        bool inQuote = false;
        for (std::size_t at = open + 1; at < line.size(); ++at) {
            if (line[at] == '"') inQuote = !inQuote;
            if (line[at] == ')' && !inQuote) {
                close = at;
                break;
            }
        }
        if (close == std::string::npos) {
            error = "unbalanced parenthesis";
            return false;
        }
        into = line.substr(open + 1, close - open - 1);
        // Cutting the group out of `line` keeps its words from turning up among the tokens.
        line.erase(open, close - open + 1);
        return true;
    };
    // 'columns(' has to be taken before the plain group, since otherwise the search for the first
    // '(' could find the column list and store it as parameters. c + 7 is the position of the
    // parenthesis; after the group is cut, the seven letters of 'columns' are removed too.
    if (auto c = line.find("columns("); c != std::string::npos) {
        if (!takeGroup(c + 7, out.columnsParen)) return false;
        line.erase(c, 7);
    }
    if (auto p = line.find('('); p != std::string::npos) {
        if (!takeGroup(p, out.paren)) return false;
    }
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        if (p >= line.size()) break;
        std::string tok;
        // Quotes may open in the middle of a word, and blanks inside them do not end it:
        // default="a b" becomes the single token default=a b.
        bool inQuote = false;
        while (p < line.size() && (inQuote || !std::isspace(static_cast<unsigned char>(line[p])))) {
            char c = line[p++];
            if (c == '"') {
                inQuote = !inQuote;
                continue;
            }
            // Inside quotes a backslash is dropped and the character after it is taken literally,
            // so two backslashes yield one.
            if (c == '\\' && inQuote && p < line.size()) c = line[p++];
            tok.push_back(c);
        }
        // An empty token is kept on purpose of the format: '""' counts as a word, and default=""
        // arrives as 'default=', an option with an empty value, which differs from no option at
        // all.
        out.tokens.push_back(tok);
    }
    return true;
}

// Splits at the first '=', so the value may hold more of them: default=a=b gives the name
// 'default' and the value 'a=b'. Returns false and leaves both outputs alone when there is no '=',
// which callers use to tell flags from options.
bool Parser::option(const std::string& token, std::string& name, std::string& value) {
    auto eq = token.find('=');
    if (eq == std::string::npos) return false;
    name = token.substr(0, eq);
    value = token.substr(eq + 1);
    return true;
}

// Returns 0 after reporting bad text, so the caller can go on with the line. Where 0 also means
// 'missing', as for the fk= and valid= ids of a parent, the same line draws a second message.
int Parser::toInt(const Line& l, const std::string& text) {
    try {
        std::size_t used = 0;
        long v = std::stol(text, &used);
        // std::stol stops at the first character it cannot use, so '12x' would pass as 12;
        // comparing the used length with the whole text rejects it. The exception joins those stol
        // itself throws for empty or out-of-range text.
        if (used != text.size()) throw std::invalid_argument(text);
        return static_cast<int>(v);
    } catch (const std::exception&) {
        diag_.error(l.loc, "'" + text + "' is not a number");
        return 0;
    }
}

// Splits at commas, then each item at blanks, and keeps the order written. A malformed item is
// reported and left out, so the result can be shorter than the list in the model file.
std::vector<Param> Parser::parseParams(const Line& l, const std::string& text) {
    std::vector<Param> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::stringstream words(item);
        Param p;
        std::string extra;
        words >> p.name >> p.type >> extra;
        // Blank items, as between two adjacent commas, are passed over without a message.
        if (p.name.empty() && p.type.empty()) continue;
        // Quotes survive in group text, so they are removed here: '"(x.*)" long' gives the name
        // (x.*) and the type long.
        if (p.name.size() >= 2 && p.name.front() == '"' && p.name.back() == '"') p.name = p.name.substr(1, p.name.size() - 2);
        if (p.type.empty() || !extra.empty()) {
            diag_.error(l.loc, "a parameter is written 'NAME TYPE': '" + trimRight(item) + "'");
            continue;
        }
        out.push_back(p);
    }
    return out;
}

void Parser::parseFile(const std::string& path, const std::string& displayPath) {
    std::ifstream in(path);
    if (!in) {
        diag_.error({displayPath, 0}, "cannot read the model file");
        return;
    }
    std::string raw;
    int lineNo = 0;
    Entity* entity = nullptr;
    block_ = Block::None;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Only the right end is trimmed. The leading blanks must survive, since splitLine derives
        // `indented` from them.
        std::string trimmed = trimRight(raw);
        std::size_t first = trimmed.find_first_not_of(" \t");
        if (first == std::string::npos || trimmed[first] == '#') continue;
        Line l;
        l.loc = {displayPath, lineNo};
        std::string error;
        if (!splitLine(trimmed, l, error)) {
            diag_.error(l.loc, error);
            continue;
        }
        if (!l.indented) {
            // Every unindented line ends the current entity. The pointer is therefore never held
            // across the emplace_back below, which may move the stored entities.
            entity = nullptr;
            if (l.keyword == "package") {
                // A second block is reported but still overwrites the name and location.
                if (!model_.package.name.empty()) diag_.error(l.loc, "a second package block");
                block_ = Block::Package;
                model_.package.loc = l.loc;
                model_.package.packageFile = displayPath;
                model_.package.name = l.tokens.empty() ? "" : l.tokens[0];
                if (l.tokens.size() != 1) diag_.error(l.loc, "write 'package NAME'");
            } else if (l.keyword == "entity" || l.keyword == "structure") {
                block_ = Block::Entity;
                model_.entities.emplace_back();
                // The entity is stored before its header is checked, so after a header error the
                // indented lines still have a target and are checked too, instead of each being
                // reported as outside a block.
                entity = &model_.entities.back();
                entity->loc = l.loc;
                entity->modelFile = displayPath;
                if (l.tokens.empty()) {
                    diag_.error(l.loc, "the block needs a name");
                    continue;
                }
                entity->name = l.tokens[0];
                if (l.keyword == "structure") {
                    entity->kind = "structure";
                    if (l.tokens.size() > 1) diag_.error(l.loc, "write 'structure NAME'");
                    continue;
                }
                if (l.tokens.size() < 2) {
                    diag_.error(l.loc, "write 'entity NAME KIND'");
                    continue;
                }
                entity->kind = l.tokens[1];
                for (std::size_t t = 2; t < l.tokens.size(); ++t) {
                    std::string n, v;
                    if (option(l.tokens[t], n, v) && n == "for")
                        entity->forEntity = v;
                    else if (option(l.tokens[t], n, v) && n == "operation")
                        entity->forOperation = v;
                    else
                        diag_.error(l.loc, "unknown option '" + l.tokens[t] + "'");
                }
            } else {
                // The indented lines under an unknown header are then each reported as outside a
                // block.
                block_ = Block::None;
                diag_.error(l.loc, "expected 'package', 'entity' or 'structure', found '" + l.keyword + "'");
            }
            continue;
        }
        if (block_ == Block::Package)
            packageLine(l);
        else if (block_ == Block::Entity && entity)
            entityLine(l, *entity);
        else
            diag_.error(l.loc, "an indented line outside a block");
    }
}

// Lines whose value count is part of the branch condition fall through to the final message when
// the count is wrong. Those read through `one` get a message of their own, and the field keeps its
// earlier value.
void Parser::packageLine(const Line& l) {
    Package& p = model_.package;
    const auto& t = l.tokens;
    auto one = [&](std::string& into) {
        if (t.size() != 1)
            diag_.error(l.loc, "'" + l.keyword + "' takes one value");
        else
            into = t[0];
    };
    if (l.keyword == "prefix")
        one(p.prefix);
    else if (l.keyword == "database")
        one(p.database);
    else if (l.keyword == "versionedPrefix")
        one(p.versionedPrefix);
    else if (l.keyword == "tablePrefix")
        one(p.tablePrefix);
    else if (l.keyword == "deviceTablePrefix")
        one(p.deviceTablePrefix);
    else if (l.keyword == "name")
        one(p.metadataName);
    else if (l.keyword == "databaseClass")
        one(p.databaseClass);
    else if (l.keyword == "domain")
        one(p.domain);
    else if (l.keyword == "syncParamsVersion")
        one(p.syncParamsVersion);
    else if (l.keyword == "protocolVersion" && t.size() == 1)
        p.protocolVersion = toInt(l, t[0]);
    else if (l.keyword == "pageSize" && t.size() == 1)
        p.pageSize = toInt(l, t[0]);
    else if (l.keyword == "schemaVersion" && t.size() == 1)
        p.schemaVersion = toInt(l, t[0]);
    else if (l.keyword == "userIdParameter" && !t.empty() && t.size() <= 2) {
        p.userIdParameter = t[0];
        if (t.size() == 2) {
            if (t[1] == "staticOperations")
                p.staticParameterOperations = true;
            else
                diag_.error(l.loc, "write 'userIdParameter NAME [staticOperations]'");
        }
    } else if (l.keyword == "group") {
        if (t.empty()) {
            diag_.error(l.loc, "write 'group NAME MEMBER ...'");
            return;
        }
        // Groups keep the order of their first mention, and repeated lines add to the same group:
        // 'group a X Y' followed by 'group a Z' gives a the members X, Y, Z.
        auto it = p.groups.begin();
        while (it != p.groups.end() && it->first != t[0]) ++it;
        if (it == p.groups.end()) {
            p.groups.emplace_back(t[0], std::vector<std::string>{});
            // `it` is taken anew because emplace_back may invalidate it, and the old end position
            // is not the new element in any case.
            it = std::prev(p.groups.end());
        }
        it->second.insert(it->second.end(), t.begin() + 1, t.end());
    } else if (l.keyword == "register") {
        if (t.empty()) {
            diag_.error(l.loc, "write 'register NAME ...'");
            return;
        }
        p.registrations.insert(p.registrations.end(), t.begin(), t.end());
    } else if (l.keyword == "operation") {
        // The database's operations: "operation NAME RETURNS (p0 type, ...)".
        static const char* kTypes[] = {"void", "boolean", "string", "int", "long", "dateTime", "PersonalizationParameters"};
        auto known = [](const std::string& type) {
            for (const char* k : kTypes)
                if (type == k) return true;
            return false;
        };
        if (t.size() != 2) {
            diag_.error(l.loc, "write 'operation NAME RETURNS (PARAMETER TYPE, ...)'");
            return;
        }
        Package::Operation o{l.loc, t[0], t[1], parseParams(l, l.paren)};
        if (!known(o.returnType)) diag_.error(l.loc, "unknown return type '" + o.returnType + "'");
        for (const auto& param : o.params)
            if (param.type == "void" || !known(param.type)) diag_.error(l.loc, "unknown parameter type '" + param.type + "'");
        // Overloads are told apart by the number of parameters alone: close() and close(id string)
        // can stand together, while close(id string) and close(n int) are reported as a duplicate.
        for (const auto& other : p.operations)
            if (other.name == o.name && other.params.size() == o.params.size())
                diag_.error(l.loc,
                            "operation " + o.name + " with " + std::to_string(o.params.size()) + " parameters is declared twice");
        p.operations.push_back(std::move(o));
    } else
        diag_.error(l.loc, "unknown package line '" + l.keyword + "'");
}

// The three leading words are positional; what follows may come in any order. A word without '='
// has to be a known flag, one with '=' a known option, and a repeated option overwrites the
// earlier value. Types and ids are not judged here; the Resolver does that.
void Parser::attributeLine(const Line& l, Entity& e) {
    const auto& t = l.tokens;
    if (t.size() < 3) {
        diag_.error(l.loc, "write 'attribute NAME ID TYPE [options]'");
        return;
    }
    AttributeDecl a;
    a.loc = l.loc;
    a.name = t[0];
    a.id = toInt(l, t[1]);
    a.type = t[2];
    for (std::size_t i = 3; i < t.size(); ++i) {
        std::string n, v;
        if (!option(t[i], n, v)) {
            if (t[i] == "platform")
                a.platform = true;
            else if (t[i] == "absentDefault")
                a.absentDefault = true;
            else if (t[i] == "syncParameter")
                a.syncParameter = true;
            else if (t[i] == "encrypted")
                a.encrypted = true;
            else
                diag_.error(l.loc, "unknown attribute option '" + t[i] + "'");
            continue;
        }
        if (n == "length")
            a.length = toInt(l, v);
        else if (n == "sqlType")
            a.sqlType = v;
        else if (n == "column")
            a.column = v;
        else if (n == "short")
            a.shortName = v;
        else if (n == "default")
            a.defaultValue = v;
        else if (n == "defaultKey")
            a.defaultKey = v;
        else if (n == "sqlDefault")
            a.sqlDefault = v;
        else if (n == "generation")
            a.generation = toInt(l, v);
        else if (n == "personalization")
            a.personalization = toInt(l, v);
        else if (n == "precision")
            a.precision = toInt(l, v);
        else if (n == "scale")
            a.scale = toInt(l, v);
        else
            diag_.error(l.loc, "unknown attribute option '" + n + "'");
    }
    e.attributes.push_back(std::move(a));
}

// Each branch tests the keyword together with its word count, so a known keyword with the wrong
// number of words ends in the last branch as malformed. Lines that assign, such as 'key' or
// 'refuses', replace what an earlier one set; lines that append, such as 'index' or 'search', add
// up.
void Parser::entityLine(const Line& l, Entity& e) {
    const auto& t = l.tokens;
    const std::string& k = l.keyword;
    if (k == "attribute") {
        attributeLine(l, e);
    } else if (k == "classId" && t.size() == 1) {
        e.classId = toInt(l, t[0]);
    } else if (k == "group" && t.size() <= 1) {
        // A bare 'group' sets an empty group, which is not the same as leaving the line out: the
        // Resolver demands the line for some kinds and accepts the empty name.
        e.group = t.empty() ? "" : t[0];
    } else if (k == "table" && t.size() == 1) {
        e.table = t[0];
    } else if (k == "surrogateKey" && t.size() == 1) {
        e.surrogateKeyId = toInt(l, t[0]);
    } else if (k == "key" && !t.empty()) {
        e.keys = t;
    } else if (k == "keyClass" && t.size() == 1) {
        e.keyClass = t[0];
    } else if (k == "operationTexts" && t.size() == 4) {
        std::vector<std::int32_t> ids;
        for (const auto& s : t) ids.push_back(toInt(l, s));
        e.operationTexts = ids;
    } else if ((k == "index" || k == "storageIndex") && t.size() >= 2) {
        // 'covering' counts as the flag only if an attribute remains before it. 'index byName name
        // covering' covers the attribute name, whereas 'index byName covering' is an ordinary
        // index on an attribute called covering.
        const bool covering = t.back() == "covering" && t.size() >= 3;
        e.indexes.push_back({l.loc, t[0], {t.begin() + 1, t.end() - (covering ? 1 : 0)}, k == "storageIndex", covering});
    } else if (k == "search" && t.size() == 1) {
        e.searches.emplace_back(l.loc, t[0]);
    } else if (k == "finder" || k == "resultset") {
        if (t.empty()) {
            diag_.error(l.loc, "the finder needs a name");
            return;
        }
        FinderDecl f;
        f.loc = l.loc;
        f.name = t[0];
        f.kind = k == "resultset" ? FinderDecl::Kind::ResultSet : FinderDecl::Kind::List;
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i] == "one" && k == "finder")
                f.kind = FinderDecl::Kind::One;
            else if (t[i] == "list" && k == "finder")
                f.kind = FinderDecl::Kind::List;
            else if (t[i] == "hidden")
                f.inMetadata = false;
            else
                diag_.error(l.loc, "unknown finder option '" + t[i] + "'");
        }
        f.params = parseParams(l, l.paren);
        if (k == "resultset") {
            f.columns = parseParams(l, l.columnsParen);
            if (f.columns.empty()) diag_.error(l.loc, "a result set declares its columns: columns(NAME TYPE, ...)");
        }
        // modelOrder remembers how finders and operations were interleaved, using one int for
        // each: finder n is stored as n, operation n as -1 - n. A finder, an operation and another
        // finder give 0, -1, 1. Resolver::resolveOperations decodes this to number the metadata
        // operations, so both sides must change together. The entry has to be made before the
        // push_back, while size() is still the new index.
        e.modelOrder.push_back(static_cast<int>(e.finders.size()));
        e.finders.push_back(std::move(f));
    } else if (k == "where" || k == "order" || k == "tail" || k == "select") {
        if (e.finders.empty()) {
            diag_.error(l.loc, "'" + k + "' belongs under a finder");
            return;
        }
        auto& f = e.finders.back();
        auto& slot = k == "where" ? f.where : k == "order" ? f.order : k == "tail" ? f.tail : f.select;
        // The slots are optional, so a line with no text still counts as present. A second line is
        // reported and then replaces the first.
        if (slot) diag_.error(l.loc, "a second '" + k + "' line for finder " + f.name);
        slot = l.rest;
    } else if (k == "binds") {
        if (e.finders.empty()) {
            diag_.error(l.loc, "'binds' belongs under a finder");
            return;
        }
        auto& f = e.finders.back();
        if (f.binds) diag_.error(l.loc, "a second 'binds' line for finder " + f.name);
        if (t.empty()) diag_.error(l.loc, "'binds' names the parameters bound to the placeholders");
        f.binds = t;
    } else if (k == "operation" && (t.size() == 2 || (t.size() == 3 && t[2] == "handwritten"))) {
        OperationDecl o;
        o.loc = l.loc;
        o.name = t[0];
        o.kind = t[1];
        o.handwritten = t.size() == 3;
        o.params = parseParams(l, l.paren);
        // The negative half of the modelOrder encoding; the -1 keeps operation 0 apart from finder
        // 0.
        e.modelOrder.push_back(-1 - static_cast<int>(e.operations.size()));
        e.operations.push_back(std::move(o));
    } else if (k == "children" && t.size() == 4) {
        std::string n, v;
        ChildrenDecl c{l.loc, t[0], toInt(l, t[1]), t[2], {}};
        if (option(t[3], n, v) && n == "inverse")
            c.inverse = v;
        else
            diag_.error(l.loc, "write 'children LIST ID CHILD inverse=REFERENCE'");
        e.children.push_back(c);
    } else if (k == "parent" && t.size() >= 6) {
        // Six words are the least a complete line can have: name, id, parent, and the options
        // list=, fk= and valid=.
        ParentDecl p;
        p.loc = l.loc;
        p.name = t[0];
        p.id = toInt(l, t[1]);
        p.parent = t[2];
        for (std::size_t i = 3; i < t.size(); ++i) {
            std::string n, v;
            if (!option(t[i], n, v)) {
                diag_.error(l.loc, "unknown parent option '" + t[i] + "'");
                continue;
            }
            if (n == "list")
                p.list = v;
            else if (n == "fk")
                p.fkId = toInt(l, v);
            else if (n == "valid")
                p.validId = toInt(l, v);
            else if (n == "copy") {
                auto colon = v.find(':');
                if (colon == std::string::npos)
                    diag_.error(l.loc, "write copy=PARENTATTRIBUTE:CHILDATTRIBUTE");
                else {
                    p.copyFrom = v.substr(0, colon);
                    p.copyTo = v.substr(colon + 1);
                }
            } else
                diag_.error(l.loc, "unknown parent option '" + n + "'");
        }
        // 0 stands for an id that was not given, so ids in a model have to be nonzero here.
        if (p.list.empty() || p.fkId == 0 || p.validId == 0) diag_.error(l.loc, "a parent reference needs list=, fk= and valid=");
        e.parents.push_back(p);
    } else if (k == "otherOperationEntity" && t.size() == 1) {
        e.otherOperationEntities.push_back(t[0]);
    } else if (k == "refuses") {
        // A bare 'refuses' is present but empty and states that nothing is refused; the Resolver
        // compares that claim with the operations.
        e.refuses = t;
    } else if (k == "updatesOverHeader") {
        e.updatesOverHeader = t;
    } else if (k == "countsAsPending" && t.size() == 1 && (t[0] == "yes" || t[0] == "no")) {
        e.countsAsPending = t[0] == "yes";
    } else if (k == "fixedOperations") {
        // This replaces the list the Resolver would choose for the kind, so a bare
        // 'fixedOperations' leaves the class without any fixed operation.
        e.fixedOperations = t;
    } else if (k == "synchronized") {
        e.synchronized = l.rest;
        SyncMarker m;
        m.loc = l.loc;
        for (const auto& token : t) {
            std::string n, v;
            if (!option(token, n, v)) {
                diag_.error(l.loc, "unknown synchronized option '" + token + "'");
                continue;
            }
            if (n == "parameterBase")
                m.base = toInt(l, v);
            else if (n == "length")
                m.length = toInt(l, v);
            else if (n == "parametersClassId")
                m.parametersClassId = toInt(l, v);
            else if (n == "pullQueryClassId")
                m.pullQueryClassId = toInt(l, v);
            else if (n == "default" && (v == "none" || v == "empty"))
                m.emptyDefault = v == "empty";
            else
                diag_.error(l.loc, "unknown synchronized option '" + token + "'");
        }
        // All four numbers are required and positive, because the Resolver builds the ids and
        // column lengths of the companion classes from them.
        if (m.base <= 0 || m.length <= 0 || m.parametersClassId <= 0 || m.pullQueryClassId <= 0)
            diag_.error(
                l.loc,
                "write 'synchronized parameterBase=B length=N [default=none|empty] parametersClassId=C pullQueryClassId=C'");
        e.sync = m;
    } else if (k == "member") {
        if (l.rest.empty()) diag_.error(l.loc, "'member' needs a declaration");
        e.members.push_back(l.rest);
    } else {
        diag_.error(l.loc, "unknown or malformed line '" + k + "'");
    }
}

}  // namespace mbogen

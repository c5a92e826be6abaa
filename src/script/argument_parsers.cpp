/*
 * Reads the arguments of script statements by recursive descent and builds a node tree from them.
 * A condition is made of sums, a sum of terms and a term of factors, and a factor can hold
 * conditions again: in parentheses, in a call, or after a minus, AND or OR. Operators stay as
 * children between their operands, in the order written, so grouping shows only in the nesting of
 * the nodes. The parsers share one CompileState, whose tokens they take from left to right, and a
 * parser that meets an error still returns its node with the parts read so far.
 */
#include "script/argument_parsers.h"

#include <string_view>

#include "script/diagnostics.h"
#include "script/token_access.h"
#include "world/world.h"

namespace glimmor {
namespace {

// Words are matched whole, so GREY and GRAY each need a row. The node keeps the word as written;
// it is not turned into a colour here.
constexpr std::string_view kColourWords[] = {
    "BLACK",   "DBLUE",   "DGREEN",   "DRED",   "DPURPLE",   "BROWN",    "GREY",     "DGREY",
    "GRAY",    "DGRAY",   "BLUE",     "CYAN",   "RED",       "PURPLE",   "YELLOW",   "WHITE",
    "ONBLACK", "ONDBLUE", "ONDGREEN", "ONDRED", "ONDPURPLE", "ONBROWN",  "ONGREY",   "ONDGREY",
    "ONGRAY",  "ONDGRAY", "ONBLUE",   "ONCYAN", "ONRED",     "ONPURPLE", "ONYELLOW", "ONWHITE",
};

enum class ArgumentPart { Direction, KindPhrase, Condition };

// A word that forms an operand of a condition by itself, outside the sums. The first argumentCount
// entries of arguments are parsed in order; the rest are zero-initialised, which equals Direction,
// so the count and not the entries must decide where to stop.
struct ConditionKeyword {
    std::string_view word;
    NodeKind kind;
    // Every argument is required; at most three.
    int argumentCount;
    ArgumentPart arguments[3];
};

// ALLIGNED and ALLIGNDIR are second spellings that give the same nodes as ALIGNED and ALIGNDIR.
constexpr ConditionKeyword kConditionKeywords[] = {
    {"ALIGNED", NodeKind::Aligned, 0, {}},
    {"ALLIGNED", NodeKind::Aligned, 0, {}},
    {"ALIGNDIR", NodeKind::AlignDir, 1, {ArgumentPart::Direction}},
    {"ALLIGNDIR", NodeKind::AlignDir, 1, {ArgumentPart::Direction}},
    {"ANY", NodeKind::Any, 1, {ArgumentPart::KindPhrase}},
    {"CONTACT", NodeKind::Contact, 0, {}},
    {"BLOCKED", NodeKind::Blocked, 1, {ArgumentPart::Direction}},
    {"INLIGHT", NodeKind::InLight, 0, {}},
    {"INDIM", NodeKind::InDim, 0, {}},
    {"INDARK", NodeKind::InDark, 0, {}},
    {"MATCH", NodeKind::Match, 2, {ArgumentPart::Direction, ArgumentPart::KindPhrase}},
    {"LOOK", NodeKind::Look, 3, {ArgumentPart::Condition, ArgumentPart::Condition, ArgumentPart::KindPhrase}},
    {"NOT", NodeKind::Not, 1, {ArgumentPart::Condition}},
};

struct WordOperator {
    std::string_view word;
    NodeKind kind;
};

// These arrive as Word tokens and are matched by their text, while the arithmetic operators below
// have token types of their own.
constexpr WordOperator kRelations[] = {
    {"<", NodeKind::Less},
    {"<=", NodeKind::LessOrEqual},
    {">", NodeKind::Greater},
    {">=", NodeKind::GreaterOrEqual},
};

struct TokenOperator {
    TokenType type;
    NodeKind kind;
};

constexpr TokenOperator kSumOperators[] = {
    {TokenType::Plus, NodeKind::Add},
    {TokenType::Minus, NodeKind::Subtract},
};

// All of these bind equally tightly and tighter than plus and minus, the bit operators included: a
// | b + c is a sum of the term a | b and the term c.
constexpr TokenOperator kTermOperators[] = {
    {TokenType::Star, NodeKind::Multiply},     {TokenType::Slash, NodeKind::Divide},
    {TokenType::Percent, NodeKind::Remainder}, {TokenType::Ampersand, NodeKind::BitAnd},
    {TokenType::Bar, NodeKind::BitOr},         {TokenType::Caret, NodeKind::BitXor},
};

// Custom and built-in types count alike; only whether the name exists matters here.
bool isKindName(const CompileState& state, std::string_view name) {
    return state.world->customTypes.find(name) || state.world->builtinTypes.find(name);
}

const ConditionKeyword* conditionKeyword(const Token& token) {
    return token.type == TokenType::Word ? findWord(kConditionKeywords, token.text) : nullptr;
}

// The operator row for the token's type, or null.
template <std::size_t N>
const TokenOperator* findOperator(const TokenOperator (&table)[N], TokenType type) {
    for (const TokenOperator& op : table)
        if (op.type == type) return &op;
    return nullptr;
}

// A sum and a term both test this before calling down, so a bad token is reported by the outermost
// rule that needed an operand. Minus is here for negation.
bool startsOperand(TokenType type) {
    return type == TokenType::Word || type == TokenType::OpenParen || type == TokenType::Minus;
}

ScriptNode* directionWord(CompileState& state, const Token& token) {
    // The node kind is the token type's value plus a constant, so the direction entries of both
    // enums must keep the same order and distance. An entry added before them in just one enum
    // would shift every direction to a wrong kind.
    return makeNode(state, static_cast<NodeKind>(27 + static_cast<int>(token.type)), token.position);
}

ScriptNode* parseArgumentPart(CompileState& state, ArgumentPart part) {
    switch (part) {
        case ArgumentPart::Direction:
            return parseDirection(state);
        case ArgumentPart::KindPhrase:
            return parseKindPhrase(state);
        case ArgumentPart::Condition:
            return parseCondition(state);
    }
    return nullptr;
}

// A condition keyword and its arguments. When an argument is due at the line end the
// keyword's node is dropped and the error goes on the condition instead.
bool parseConditionKeyword(CompileState& state, ScriptNode& condition, const ConditionKeyword& keyword) {
    auto node = makeNode(state, keyword.kind, take(state).position);
    for (int i = 0; i < keyword.argumentCount; ++i) {
        if (atLineEnd(state)) {
            unexpectedEndOfLine(condition, state);
            return false;
        }
        // Nothing separates the arguments; each ends where its own grammar does. In LOOK 3 4 LION
        // the first condition ends at 4, which is no relation, the second ends at LION, and the
        // kind phrase takes LION.
        node->append(parseArgumentPart(state, keyword.arguments[i]));
    }
    condition.append(node);
    return true;
}

// The relational operator after an operand, if any; false when the condition ends here.
bool parseRelation(CompileState& state, ScriptNode& condition) {
    const Token& current = peek(state);
    if (current.type != TokenType::Word) return false;
    if (sameWord(current.text, "EQUALS")) {
        condition.append(makeNode(state, NodeKind::Equals, take(state).position));
        return true;
    }
    if (sameWord(current.text, "NOT")) {
        // NOT EQUALS leaves two nodes in the sequence, Equals at the position of NOT and then
        // NotEquals at that of EQUALS, so whoever walks the children meets both.
        condition.append(makeNode(state, NodeKind::Equals, take(state).position));
        if (atLineEnd(state)) {
            unexpectedEndOfLine(condition, state);
            return false;
        }
        if (!peekIsWord(state, "EQUALS")) {
            reportError(condition, state, peek(state), kBadNotMessage);
            return false;
        }
        condition.append(makeNode(state, NodeKind::NotEquals, take(state).position));
        return true;
    }
    if (const WordOperator* r = findWord(kRelations, current.text)) {
        condition.append(makeNode(state, r->kind, take(state).position));
        return true;
    }
    // Any other word is left untaken for the caller. AND and OR end a condition this way too,
    // since they begin a new one rather than join two.
    return false;
}

// Sum and term share one shape: operands of the next tighter rule joined by operators.
template <std::size_t N>
ScriptNode* parseOperatorChain(CompileState& state, NodeKind kind, ScriptNode* (*parseOperand)(CompileState&),
                               std::string_view badOperand, const TokenOperator (&operators)[N]) {
    // With 2 + 3 * 4 the sum gets a term holding 2, an Add node, and a term holding 3, Multiply
    // and 4, each number in its own factor. Once an operator is taken the loop must find another
    // operand, so a plus at the line end is an error on this node.
    auto node = makeNode(state, kind, peek(state).position);
    while (true) {
        if (atLineEnd(state)) {
            unexpectedEndOfLine(*node, state);
            return node;
        }
        if (!startsOperand(peek(state).type)) {
            reportError(*node, state, peek(state), badOperand);
            return node;
        }
        node->append(parseOperand(state));
        const TokenOperator* op = findOperator(operators, peek(state).type);
        if (!op) return node;
        node->append(makeNode(state, op->kind, take(state).position));
    }
}

// The condition that must follow AND, OR, a minus or an opening parenthesis; false after
// the line-end error.
bool appendRequiredCondition(CompileState& state, ScriptNode& factor) {
    if (atLineEnd(state)) {
        unexpectedEndOfLine(factor, state);
        return false;
    }
    factor.append(parseCondition(state));
    return true;
}

// A call's conditions, written one after another without separators, and its `)`.
void parseCallArguments(CompileState& state, ScriptNode& factor) {
    if (atLineEnd(state)) {
        unexpectedEndOfLine(factor, state);
        return;
    }
    // An empty pair of parentheses skips the loop and adds no conditions.
    while (!peekIs(state, TokenType::CloseParen)) {
        if (atLineEnd(state)) {
            expectToken(state, factor, ")");
            return;
        }
        factor.append(parseCondition(state));
        // Without this stop the loop would go on asking for conditions after an error.
        if (state.failed) return;
    }
    take(state);
}

// Opens one level of condition nesting for as long as it lives.
class NestingGuard {
public:
    // Conditions nest by recursion, so the depth is what limits the use of the call stack. The
    // destructor closes the level on every return path.
    explicit NestingGuard(CompileState& state) : state_(state) { ++state_.conditionDepth; }
    ~NestingGuard() { --state_.conditionDepth; }
    // A copy would close the same level twice.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    // The level just opened is already counted, so exactly kMaxConditionDepth levels pass and the
    // next is refused.
    bool tooDeep() const { return state_.conditionDepth > kMaxConditionDepth; }

private:
    CompileState& state_;
};

}  // namespace

ScriptNode* wordArg(CompileState& state, const Token& token) {
    return makeNode(state, NodeKind::WordArg, token.position, token.text);
}

ScriptNode* parseKindPhrase(CompileState& state) {
    auto node = makeNode(state, NodeKind::KindPhrase, peek(state).position);
    if (!peekIs(state, TokenType::Word)) {
        expectToken(state, *node, "kind");
        return node;
    }
    while (true) {
        const Token& word = take(state);
        // Colours are tested before type names, so a type named like a colour word cannot be
        // reached here. RED LION gives two WordArg children if LION is a known type; RED alone is
        // an error, because a colour needs another word after it.
        if (isOneOf(word.text, kColourWords)) {
            node->append(wordArg(state, word));
            if (peekIs(state, TokenType::Word)) continue;
            expectToken(state, *node, "string");
            return node;
        }
        if (isKindName(state, word.text))
            node->append(wordArg(state, word));
        else
            reportError(*node, state, word, kInvalidKindMessage);
        return node;
    }
}

ScriptNode* parseDirection(CompileState& state) {
    auto node = makeNode(state, NodeKind::Direction, peek(state).position);
    // Modifiers have to count as direction tokens as well, or this test would turn them away
    // before the modifier branch.
    if (!isDirectionToken(peek(state).type)) {
        expectToken(state, *node, "direction");
        return node;
    }
    const Token* last = &take(state);
    if (isDirectionModifier(last->type)) {
        node->append(directionWord(state, *last));
        if (!isDirectionToken(peek(state).type)) {
            expectToken(state, *node, "direction");
            return node;
        }
        last = &take(state);
    }
    node->append(directionWord(state, *last));
    return node;
}

ScriptNode* parseCondition(CompileState& state) {
    auto node = makeNode(state, NodeKind::Condition, peek(state).position);
    // Every recursive path through these parsers comes back to this function, so this one guard
    // bounds them all. It lives until the return, so conditions side by side do not add up, only
    // nested ones.
    const NestingGuard nesting(state);
    if (nesting.tooDeep()) {
        reportError(*node, state, peek(state), kNestedTooDeeplyMessage);
        return node;
    }
    while (true) {
        if (atLineEnd(state)) {
            unexpectedEndOfLine(*node, state);
            return node;
        }
        // Keywords count only where an operand of the condition starts: in a + CONTACT the sum is
        // already under way and CONTACT becomes a plain word. A leading NOT takes a whole
        // condition, so NOT a EQUALS b puts the comparison inside the Not node.
        if (const ConditionKeyword* keyword = conditionKeyword(peek(state))) {
            if (!parseConditionKeyword(state, *node, *keyword)) return node;
        } else {
            node->append(parseSum(state));
        }
        // A relation calls for another operand, so the loop goes round: a < b gives Sum, Less and
        // Sum side by side under the condition.
        if (!parseRelation(state, *node)) return node;
    }
}

ScriptNode* parseSum(CompileState& state) {
    // The message tells which rule missed its operand: a wrong token after a plus gives
    // kBadArticleMessage, one after a star kBadTermMessage.
    return parseOperatorChain(state, NodeKind::Sum, parseTerm, kBadArticleMessage, kSumOperators);
}

ScriptNode* parseTerm(CompileState& state) {
    return parseOperatorChain(state, NodeKind::Term, parseFactor, kBadTermMessage, kTermOperators);
}

ScriptNode* parseFactor(CompileState& state) {
    auto node = makeNode(state, NodeKind::Factor, peek(state).position);
    switch (peek(state).type) {
        case TokenType::Word: {
            const Token& word = take(state);
            // For a AND b the caller gets the condition a first; asked again, parseCondition
            // starts at AND and returns a condition whose factor holds And and the condition b.
            if (sameWord(word.text, "AND") || sameWord(word.text, "OR")) {
                const NodeKind kind = sameWord(word.text, "AND") ? NodeKind::And : NodeKind::Or;
                node->append(makeNode(state, kind, word.position));
                appendRequiredCondition(state, *node);
            } else if (peekIs(state, TokenType::OpenParen)) {
                // The arguments become siblings of the Call node under the factor: F(a b) gives
                // Call, condition a, condition b. F(a - b) passes a single condition, because the
                // minus is read as subtraction.
                node->append(makeNode(state, NodeKind::Call, word.position, word.text));
                take(state);
                parseCallArguments(state, *node);
            } else {
                node->append(wordArg(state, word));  // a name or a number
            }
            return node;
        }
        case TokenType::OpenParen:
            take(state);
            // No node stands for the parentheses; the grouping shows as a Condition directly under
            // the factor.
            if (!appendRequiredCondition(state, *node)) return node;
            if (peekIs(state, TokenType::CloseParen))
                take(state);
            else
                expectToken(state, *node, ")");
            return node;
        case TokenType::Minus:
            // The minus covers the whole condition after it, not just the next factor: - a + b
            // becomes Negation followed by the condition a + b.
            node->append(makeNode(state, NodeKind::Negation, take(state).position));
            appendRequiredCondition(state, *node);
            return node;
        default:
            // The term checks the operand's first token; nothing else reaches here.
            reportError(*node, state, peek(state), kBadTermMessage);
            return node;
    }
}

}  // namespace glimmor

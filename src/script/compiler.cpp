/*
 * Builds the script tree in one forward pass over the tokens, without backing up. The outer loop
 * turns leading tabs into nested blocks, then hands each line to a loop that picks a parser from
 * the token type at which a statement starts. Commands with a fixed argument shape are driven by a
 * table of steps; the rest are calls to the world's commands or messages to send. All parsers
 * share one CompileState: taking a token moves it on, and an error sets its failed flag, which the
 * loops test before going on. A parser that fails still returns its node, with the Error node
 * among the children.
 */
#include "script/compiler.h"

#include <string_view>
#include <vector>

#include "script/argument_parsers.h"
#include "script/diagnostics.h"
#include "script/token_access.h"
#include "world/world.h"

namespace glimmor {
namespace {

// One piece of a command's argument list, in the order written.
enum class Step : std::uint8_t {
    // Must stay the zero value: the places a table row leaves unfilled in steps become None, and
    // that is what ends the row.
    None,
    Word,               // a Word, else the statement ends with the "string" error
    OptionalWord,       // a Word if one is there
    KindPhrase,         // required
    Condition,          // required
    Direction,          // required
    OptionalCondition,  // when not at the line end
    OptionalDirection,  // when not at the line end
    ColonWord,          // `:` and a word, when a `:` is there
    Then,               // a THEN word, when there
    AllowFollower,      // another statement may follow on the line
    TwoMoreConditions,  // when not at the line end: a condition, then a required one
    TrackMode,          // PLAY, LOOP, LOOPEX (and its condition) or anything meaning STOP
};

// At most four steps; a row that fills all four needs no None, because the loop over steps ends by
// itself.
struct CommandKeyword {
    std::string_view word;
    NodeKind kind;
    Step steps[4];
};

// Searched before the world's own commands, so a world command with one of these names is not
// reached from a script. SEND has no row because parseCommand handles it after both lookups fail.
// BECOME and BIND make the same node kind and differ only in how their argument is parsed.
constexpr CommandKeyword kCommandKeywords[] = {
    {"BECOME", NodeKind::BecomeOrBind, {Step::KindPhrase}},
    {"BIND", NodeKind::BecomeOrBind, {Step::Word}},
    {"BOARD", NodeKind::Board, {Step::Word}},
    {"CHANGE", NodeKind::Change, {Step::KindPhrase, Step::KindPhrase}},
    {"CHAR", NodeKind::Char, {Step::Condition}},
    {"CLEAR", NodeKind::Clear, {Step::Word}},
    {"CYCLE", NodeKind::Cycle, {Step::Condition}},
    {"DIE", NodeKind::Die, {}},
    {"ELSE", NodeKind::Else, {}},
    {"END", NodeKind::End, {}},
    {"ENDGAME", NodeKind::Endgame, {Step::OptionalWord}},
    {"FOCUS", NodeKind::Focus, {Step::Word}},
    {"GIVE", NodeKind::Give, {Step::Word, Step::Condition}},
    {"GO", NodeKind::Go, {Step::Direction}},
    {"IDLE", NodeKind::Idle, {}},
    {"IF", NodeKind::If, {Step::Condition, Step::Then, Step::AllowFollower}},
    {"JUMP", NodeKind::Jump, {}},
    {"LIGHT", NodeKind::Light, {Step::Condition, Step::TwoMoreConditions}},
    {"LOCAL", NodeKind::Local, {Step::Word, Step::OptionalCondition}},
    {"LOCK", NodeKind::Lock, {}},
    {"PLAY", NodeKind::Play, {Step::Word}},
    {"PUT", NodeKind::Put, {Step::Direction, Step::KindPhrase}},
    {"RESTART", NodeKind::Restart, {}},
    {"RESTORE", NodeKind::Restore, {Step::Word, Step::ColonWord}},
    {"SET", NodeKind::Set, {Step::Word, Step::OptionalCondition}},
    {"SHOOT", NodeKind::Shoot, {Step::Direction}},
    {"SIDEBAR", NodeKind::Sidebar, {Step::Word}},
    {"TAKE", NodeKind::Take, {Step::Word, Step::Condition, Step::AllowFollower}},
    {"THROW", NodeKind::Throw, {Step::Direction, Step::KindPhrase, Step::OptionalDirection}},
    {"THROWSTAR", NodeKind::Throwstar, {Step::Direction}},
    {"TRACK", NodeKind::Track, {Step::TrackMode, Step::Word}},
    {"TRY", NodeKind::Try, {Step::Direction, Step::AllowFollower}},
    {"UNLOCK", NodeKind::Unlock, {}},
    {"WALK", NodeKind::Walk, {Step::Direction}},
    {"WHILE", NodeKind::While, {Step::Condition}},
    {"ZAP", NodeKind::Zap, {Step::Word, Step::ColonWord}},
};

// Modes recorded as the script spells them; parseTrackMode replaces other words with STOP.
constexpr std::string_view kTrackModes[] = {"PLAY", "LOOP", "LOOPEX"};

// A word argument; false (after the "string" error) ends the statement.
bool takeWordArg(CompileState& state, ScriptNode& node) {
    // The token is checked before it is taken, so on failure the error carries the position of the
    // offending token and that token stays unread.
    if (!peekIs(state, TokenType::Word)) {
        expectToken(state, node, "string");
        return false;
    }
    node.append(wordArg(state, take(state)));
    return true;
}

// Reports a missing part but returns nothing, so the steps after it still run. A bare #CHANGE
// therefore collects two Error nodes, one for each kind phrase.
void requiredPart(CompileState& state, ScriptNode& node, ScriptNode* (*parse)(CompileState&)) {
    if (atLineEnd(state))
        unexpectedEndOfLine(node, state);
    else
        node.append(parse(state));
}

// Only the line end counts as leaving the part out. Anything else still on the line is handed to
// the parser and must make sense to it.
void optionalPart(CompileState& state, ScriptNode& node, ScriptNode* (*parse)(CompileState&)) {
    if (!atLineEnd(state)) node.append(parse(state));
}

// Makes the first child of a TRACK node. With LOOPEX a condition comes next, ahead of the word
// that the following step of the row takes.
bool parseTrackMode(CompileState& state, ScriptNode& node) {
    if (!peekIs(state, TokenType::Word)) {
        expectToken(state, node, "string");
        return false;
    }
    const Token& mode = take(state);
    // The node only refers to its text, which works for both choices: the token's text lies in the
    // script and the literal lasts as long as the program.
    const std::string_view recorded = isOneOf(mode.text, kTrackModes) ? mode.text : "STOP";
    node.append(makeNode(state, NodeKind::WordArg, mode.position, recorded));
    if (sameWord(mode.text, "LOOPEX")) requiredPart(state, node, parseCondition);
    return true;
}

// False when the statement ends here.
bool parseStep(CompileState& state, ScriptNode& node, Step step) {
    // True lets parseCommand go on to the next step; false ends the row, either because it is used
    // up or because a required word was missing.
    switch (step) {
        case Step::None:
            return false;
        case Step::Word:
            return takeWordArg(state, node);
        case Step::OptionalWord:
            if (peekIs(state, TokenType::Word)) node.append(wordArg(state, take(state)));
            return true;
        case Step::KindPhrase:
            requiredPart(state, node, parseKindPhrase);
            return true;
        case Step::Condition:
            requiredPart(state, node, parseCondition);
            return true;
        case Step::Direction:
            requiredPart(state, node, parseDirection);
            return true;
        case Step::OptionalCondition:
            optionalPart(state, node, parseCondition);
            return true;
        case Step::OptionalDirection:
            optionalPart(state, node, parseDirection);
            return true;
        case Step::ColonWord:
            // Without a colon the step is simply skipped, but once a colon is taken the word is
            // required. The lexer makes everything after a colon one word, so a label here may
            // contain spaces.
            if (!peekIs(state, TokenType::Colon)) return true;
            take(state);
            return takeWordArg(state, node);
        case Step::Then:
            if (peekIsWord(state, "THEN")) take(state);
            return true;
        case Step::AllowFollower:
            // Undoes the false that parseCommand set on entry. After an error in an earlier step
            // this may still run, but compileLine tests failed first and starts no follower.
            state.statementExpected = true;
            return true;
        case Step::TwoMoreConditions:
            // LIGHT thus accepts one condition or three. With two, the second is parsed here and
            // the required third finds the line end, which is an error.
            if (atLineEnd(state)) return true;
            node.append(parseCondition(state));
            requiredPart(state, node, parseCondition);
            return true;
        case Step::TrackMode:
            return parseTrackMode(state, node);
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return false;
}

// `#` and its word, or a bare word where a statement follows another. Only IF, TAKE and
// TRY let another statement follow it.
ScriptNode* parseCommand(CompileState& state) {
    // Cleared before any step runs, so that AllowFollower can set it again; the other commands
    // leave it false and compileLine then refuses a second statement.
    state.statementExpected = false;
    // The kind is provisional and stays only when no usable word follows the hash. The position is
    // that of the hash, or of the word when there is none.
    auto node = makeNode(state, NodeKind::UnresolvedCommand, peek(state).position);
    const Token* word = &take(state);
    if (word->type == TokenType::Hash) {
        const Token& next = peek(state);
        // The lexer makes IDLE a direction word; spelt out in full it is still the command.
        if (next.type != TokenType::Word && !(next.type == TokenType::IDLE && sameWord(next.text, "IDLE"))) {
            expectToken(state, *node, "string");
            return node;
        }
        word = &take(state);
    }
    if (const CommandKeyword* keyword = findWord(kCommandKeywords, word->text)) {
        // Set before the steps run, so an argument error hangs under a node of the right kind.
        node->kind = keyword->kind;
        for (Step step : keyword->steps)
            if (!parseStep(state, *node, step)) break;
        return node;
    }
    // The first child of a call is the command's name; the conditions after it are the arguments,
    // as many as the line holds. Their number is not checked here.
    if (state.world->commands.find(word->text)) {
        node->kind = NodeKind::CommandCall;
        node->append(wordArg(state, *word));
        while (!atLineEnd(state) && !state.failed) node->append(parseCondition(state));
        return node;
    }
    // A word that is neither keyword nor world command is itself the target, so #foo and #SEND foo
    // both give a Send node with the child foo, and #foo:bar adds a second child, bar.
    node->kind = NodeKind::Send;
    if (sameWord(word->text, "SEND")) {
        if (atLineEnd(state)) {
            unexpectedEndOfLine(*node, state);
            return node;
        }
        // Whatever follows is the target, even a direction word or a marker.
        node->append(wordArg(state, take(state)));
    } else {
        node->append(wordArg(state, *word));
    }
    parseStep(state, *node, Step::ColonWord);
    return node;
}

// Serves lines with and without the dollar sign. The lexer delivers the text as a single word, so
// nothing is left on the line afterwards.
ScriptNode* parseTextLine(CompileState& state) {
    auto node = makeNode(state, NodeKind::TextLine, peek(state).position);
    if (peekIs(state, TokenType::Dollar)) take(state);
    takeWordArg(state, *node);
    return node;
}

// Unlike a label, a name that is missing is no error; the node then has no child.
ScriptNode* parseObjectName(CompileState& state) {
    auto node = makeNode(state, NodeKind::ObjectName, take(state).position);
    if (peekIs(state, TokenType::Word)) node->append(wordArg(state, take(state)));
    return node;
}

// The marker's text is stored in the node itself, while the label's word becomes its child.
ScriptNode* parseLabel(CompileState& state) {
    const Token& marker = take(state);
    const NodeKind kind = marker.type == TokenType::Colon ? NodeKind::LabelLine : NodeKind::CommentLabel;
    auto node = makeNode(state, kind, marker.position, marker.text);
    takeWordArg(state, *node);
    return node;
}

// Expects a word, a semicolon and a second word: !go;Leave gives the children go and Leave. Each
// early return hands back the partial node with its Error as the last child.
ScriptNode* parseMenuItem(CompileState& state) {
    auto node = makeNode(state, NodeKind::MenuItem, take(state).position);
    if (!takeWordArg(state, *node)) return node;
    if (!peekIs(state, TokenType::Semicolon)) {
        expectToken(state, *node, ";");
        return node;
    }
    take(state);
    takeWordArg(state, *node);
    return node;
}

// Both markers give the same node kind; the stored text, / or ?, is what tells the two moves
// apart.
ScriptNode* parseMove(CompileState& state) {
    const Token& marker = take(state);
    auto node = makeNode(state, NodeKind::Move, marker.position, marker.text);
    requiredPart(state, *node, parseDirection);
    return node;
}

// The statements of one line; only moves, IF, TAKE and TRY let another one follow.
void compileLine(CompileState& state, ScriptNode& line) {
    // The previous line's last command may have left this false, so it is reset for each line.
    state.statementExpected = true;
    bool first = true;
    while (!atLineEnd(state) && !state.failed) {
        // In #DIE #DIE the first command leaves the flag false, so the second hash ends up here.
        // The error goes on the line node, beside the finished command.
        if (!state.statementExpected) {
            reportError(line, state, peek(state), kOneCommandPerLineMessage);
            return;
        }
        switch (peek(state).type) {
            case TokenType::Word:
                // A word that opens the line is text. Further along, as after a move or an IF, it
                // is a command written without its hash.
                line.append(first ? parseTextLine(state) : parseCommand(state));
                break;
            case TokenType::Hash:
                line.append(parseCommand(state));
                break;
            case TokenType::At:
                line.append(parseObjectName(state));
                break;
            case TokenType::Query:
            case TokenType::Slash:
                line.append(parseMove(state));
                state.statementExpected = true;
                break;
            case TokenType::Colon:
            case TokenType::Apostrophe:
                line.append(parseLabel(state));
                break;
            case TokenType::Bang:
                line.append(parseMenuItem(state));
                break;
            case TokenType::Dollar:
                line.append(parseTextLine(state));
                break;
            // compileScript has already taken the leading tabs, so a tab met here stands after
            // another statement.
            case TokenType::Indent:
                reportError(line, state, peek(state), kTabsAtLineStartMessage);
                return;
            default:
                reportError(line, state, peek(state), kUnexpectedTokenMessage);
                return;
        }
        first = false;
    }
}

Token endOfTokens(std::span<const Token> tokens) {
    std::uint32_t position = 0;
    if (!tokens.empty()) {
        const Token& last = tokens.back();
        const bool lineEnd = last.type == TokenType::EndOfLine || last.type == TokenType::EndOfText;
        position = last.position + static_cast<std::uint32_t>(lineEnd ? 1 : last.text.size());
    }
    return Token{TokenType::EndOfText, kLineEndText, position};
}

}  // namespace

const ScriptNode& compileScript(std::span<const Token> tokens, CompileState& state, const World& world,
                                ScriptTree& tree) {
    tree.clear();
    state.tree = &tree;
    state.world = &world;
    // A fresh CompileState starts as failed, so without this the line loop would not run at all.
    state.failed = false;
    state.statementExpected = true;
    state.tokens = tokens;
    state.next = 0;
    state.conditionDepth = 0;
    // Must be set before the first peek, which falls back on it when the list is empty.
    state.endOfTokens = endOfTokens(tokens);

    ScriptNode* root = makeNode(state, NodeKind::Block, 0);
    // The open indentation blocks, the root at the bottom; their depth is size - 1.
    std::vector<ScriptNode*> blocks{root};
    int previousDepth = 0;
    while (!peekIs(state, TokenType::EndOfText) && !state.failed) {
        // Made before the tabs are taken, so the line's position is its very start, tabs included.
        ScriptNode* line = makeNode(state, NodeKind::Block, peek(state).position);
        int depth = 0;
        while (peekIs(state, TokenType::Indent)) {
            take(state);
            ++depth;
        }
        // Each pass appends its line, so the root is childless only on the first one.
        if (!root->hasChildren()) {
            if (depth > 0) reportError(*root, state, peek(state), kFirstLineTabsMessage);
        } else {
            const int d = depth - previousDepth;
            if (d > 1) {
                reportError(*blocks.back(), state, peek(state), kTooManyTabsMessage);
            } else if (d == 1) {
                // The new block is appended to the enclosing block, after the line that precedes
                // it, and not under that line.
                blocks.push_back(blocks.back()->append(makeNode(state, NodeKind::Block, line->position)));
            } else {
                // One block closes for each level dropped: depths 0, 1, 2, 0 give d = -2 and two
                // pops, back to the root. At equal depth nothing is popped. The size test keeps
                // the root on the stack.
                for (int i = 0; i < -d && blocks.size() > 1; ++i) blocks.pop_back();
            }
        }
        ScriptNode& lineNode = *blocks.back()->append(line);
        // Blank lines count as well: one without tabs closes all open blocks, and the next line
        // may then have at most one tab.
        previousDepth = depth;
        compileLine(state, lineNode);
        // Gives blank lines a child, so no line node is left empty. The space is the text of the
        // TextLine node itself, not of a child word.
        if (!lineNode.hasChildren())
            lineNode.append(makeNode(state, NodeKind::TextLine, lineNode.position, " "));
        // Without an error compileLine stops only at the line end, so taking it here moves the
        // loop on. After an error the rest of the line may be unread, and failed ends the loop.
        if (peekIs(state, TokenType::EndOfLine)) take(state);
    }
    // The tokens belong to the caller; only the count of those read stays behind.
    state.tokens = {};
    // The state may outlive the tree, so no pointer to it is kept.
    state.tree = nullptr;
    return *root;
}

// The inner call's reference to the root is dropped, since the returned tree gives access to it.
ScriptTree compileScript(std::span<const Token> tokens, CompileState& state, const World& world) {
    ScriptTree tree;
    compileScript(tokens, state, world, tree);
    return tree;
}

// The state ends with the call, so the caller can learn of an error only from the Error nodes in
// the tree.
ScriptTree compileScript(std::span<const Token> tokens, const World& world) {
    CompileState state;
    return compileScript(tokens, state, world);
}

}  // namespace glimmor

/*
 * Turns the program's arguments into one tool run and its exit status, with no display.
 * runCommandLine hands them to runTool, which checks the tool's name and argument count and calls
 * the matching run function. The check, picture and render tools load a World through
 * loadToolWorld and work on it, while export and import convert the raw bytes of a file to and
 * from text. Output files are built whole in memory and then given to replaceWholeFile, so an
 * error before that leaves OUT as it was. A run that cannot do its work prints a reason to err and
 * answers 2.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <ostream>
#include <system_error>

#include "app/board_picture.h"
#include "app/png_writer.h"
#include "app/wav_writer.h"
#include "app/world_check.h"
#include "audio/track_synth.h"
#include "world/builtin_kinds.h"
#include "world/resource_stream.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_text.h"

namespace glimmor {

namespace {

constexpr std::string_view kUsage =
    "Glimmor : Brightwork, a creation tool for tile-based adventure worlds.\n"
    "\n"
    "Usage:\n"
    "  glimmor                          open the editor (worlds are kept in ./games/)\n"
    "  glimmor check WORLD              list the first error of every script of a world\n"
    "  glimmor picture WORLD BOARD OUT  draw a whole board as a PNG picture into OUT\n"
    "  glimmor render WORLD TRACK OUT   play a whole track into OUT as a WAV sound file\n"
    "  glimmor export WORLD OUT.gtext   write the text form of a world into OUT.gtext\n"
    "  glimmor import IN.gtext OUT.gworld\n"
    "                                   write the world file a text form stands for\n"
    "  glimmor --help                   show this text\n"
    "\n"
    "WORLD is a world name, read from ./games/WORLD.gworld, or else a path to a world file.\n"
    "BOARD is a board id or a board name; when several boards share the name, the one\n"
    "with the lowest id is drawn.\n"
    "\n"
    "check prints one line for each script that has an error:\n"
    "  <file>:<script>:<line>:<column>: <message>\n"
    "where <script> is \"startup\", \"command NAME\", \"type NAME member DX,DY\" or\n"
    "\"board ID object ID\", and lines and columns count from 1. It exits with 0 when every\n"
    "script compiles, 1 when any has an error and 2 when the world cannot be read.\n"
    "\n"
    "picture draws every tile as 8 x 14 pixels, the object standing on it over the terrain,\n"
    "with the world's own charset (else the default font) in the 16 colours. It writes\n"
    "a new temporary file beside OUT and renames it to OUT when complete, and exits with 0\n"
    "when the picture is written and 2 when the world cannot be read, the board does not\n"
    "exist, or OUT is the world file itself, exists and is not a regular file, or cannot\n"
    "be written.\n"
    "\n"
    "render plays the track (its name in any letter case) from its first measure to its\n"
    "end into a 44,100 Hz 16-bit mono WAV file. It writes a new temporary file beside OUT\n"
    "and renames it to OUT when complete, and exits with 0 when the sound is written and 2\n"
    "when the world cannot be read, the track does not exist or plays longer than an hour,\n"
    "or OUT is the world file itself, exists and is not a regular file, or cannot be\n"
    "written.\n"
    "\n"
    "The text form keeps a world in version control: plain UTF-8, one field a line,\n"
    "each board as rows of glyphs, colours and kinds, scripts as blocks of their lines:\n"
    "  [board]\n"
    "  name = \"Title Screen\"\n"
    "  ...\n"
    "  glyphs =\n"
    "  |\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97|\n"
    "  colours =\n"
    "  1F1F1F\n"
    "  ...\n"
    "  code = <<<\n"
    "  @guard\n"
    "  >>>\n"
    "import turns it back into the very bytes export read. Both write a new temporary\n"
    "file beside OUT and rename it when complete, and exit with 0, or 2 with one line when the input cannot\n"
    "be read or is not valid (for import, IN:LINE:COLUMN: and what was expected there)\n"
    "or OUT cannot be written.\n"
    "\n"
    "The tools need no display, and none of them changes the world it reads.\n";

int usageError(std::ostream& err, std::string_view reason) {
    err << "glimmor: " << reason << "\n\n" << kUsage;
    return 2;
}

// Script errors are this tool's result and go to out, while a world that cannot be read is
// reported on err by loadToolWorld. The statuses keep the two apart: 1 for errors found, 2 for no
// check made.
int runCheck(std::string_view worldArgument, std::ostream& out, std::ostream& err) {
    World world;
    const auto source = loadToolWorld(worldArgument, world, err);
    if (!source) return 2;
    const std::vector<ScriptError> errors = checkWorldScripts(world);
    // The whole formatted line is escaped, not just the file name, so a line break in any part of
    // it cannot split one error over two lines.
    for (const ScriptError& e : errors) out << escapeControls(formatScriptError(source->shown, e)) << '\n';
    return errors.empty() ? 0 : 1;
}

// What a tool writes would replace the world it comes from, or a FIFO, device or folder.
bool refusedOutFile(const WorldSource& source, const std::string& outPath, std::ostream& err) {
    // This compares the files, not the spelling of the paths, so a link to the world file is
    // caught too. An OUT that does not exist yet counts as different.
    std::error_code ec;
    if (std::filesystem::equivalent(outPath, source.path, ec)) {
        err << "glimmor: " << escapeControls(outPath) << " is the world file itself\n";
        return true;
    }
    // status follows links, so a link to a folder is refused like the folder itself. An OUT that
    // is missing or whose status cannot be read passes, and a failure is left for replaceWholeFile
    // to report.
    const auto status = std::filesystem::status(outPath, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        err << "glimmor: cannot write " << escapeControls(outPath) << ": "
            << (std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file")
            << "\n";
        return true;
    }
    return false;
}

// The text form is written from the file's own bytes, which keeps what the reader would
// store otherwise; the bytes must still be a world the editor reads.
int runExport(std::string_view worldArgument, const std::string& outPath, std::ostream& err) {
    const WorldSource source = locateWorld(worldArgument);
    std::string why;
    const auto bytes = readWholeFile(source.path, kMaxWorldFileBytes, &why);
    if (!bytes) {
        err << "glimmor: cannot open the world file " << escapeControls(source.shown) << ": " << why << "\n";
        return 2;
    }
    // worldFileToText gives no reason when it answers none, so the message below is a fixed one.
    const auto text = worldFileToText(*bytes);
    if (!text) {
        err << "glimmor: " << escapeControls(source.shown) << " is not a complete world file\n";
        return 2;
    }
    if (!replaceWholeFile(
            outPath, std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), &why)) {
        err << "glimmor: cannot write " << escapeControls(outPath) << ": " << why << "\n";
        return 2;
    }
    return 0;
}

int runImport(const std::string& inPath, const std::string& outPath, std::ostream& err) {
    std::string why;
    const auto text = readWholeFile(inPath, kMaxWorldFileBytes, &why);
    if (!text) {
        err << "glimmor: cannot open the text " << escapeControls(inPath) << ": " << why << "\n";
        return 2;
    }
    const WorldTextImport world =
        worldTextToFile(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (world.fault) {
        err << "glimmor: " << inPath << ":" << world.fault->line << ":" << world.fault->column << ": "
            << world.fault->expected << "\n";
        return 2;
    }
    if (!replaceWholeFile(outPath, world.fileBytes, &why)) {
        err << "glimmor: cannot write " << escapeControls(outPath) << ": " << why << "\n";
        return 2;
    }
    return 0;
}

// The board and OUT are checked before anything is drawn, so a wrong argument costs little and
// changes no file. The board pointer looks into world, which has to live until the picture is
// drawn.
int runPicture(std::string_view worldArgument, std::string_view boardArgument, const std::string& outPath,
               std::ostream& err) {
    World world;
    const auto source = loadToolWorld(worldArgument, world, err);
    if (!source) return 2;
    const Board* board = findBoardByIdOrName(world, boardArgument);
    if (!board) {
        err << "glimmor: " << escapeControls(source->shown) << " has no board with the id or name \""
            << escapeControls(boardArgument) << "\"\n";
        return 2;
    }
    if (refusedOutFile(*source, outPath, err)) return 2;
    const std::vector<std::uint8_t> png = encodeIndexedPng(drawBoardPicture(*board, worldGlyphs(world)));
    // Set beforehand because an empty png skips replaceWholeFile, and then nothing else would fill
    // in the reason.
    std::string why = "the picture could not be made";
    if (png.empty() || !replaceWholeFile(outPath, png, &why)) {
        err << "glimmor: cannot write " << escapeControls(outPath) << ": " << why << "\n";
        return 2;
    }
    return 0;
}

// A WAV file is made in memory before it is written; longer tracks (possible only with
// many measures at a slow tempo) are refused.
constexpr std::int64_t kLongestRender = std::int64_t{3600} * kSampleRate;

int runRender(std::string_view worldArgument, std::string_view trackName, const std::string& outPath,
              std::ostream& err) {
    World world;
    const auto source = loadToolWorld(worldArgument, world, err);
    if (!source) return 2;
    const Track* track = world.tracks.find(trackName);
    if (!track) {
        err << "glimmor: " << escapeControls(source->shown) << " has no track named \""
            << escapeControls(trackName) << "\"\n";
        return 2;
    }
    // The length is checked before any sound is made. At 44,100 samples a second the limit is
    // 158,760,000 samples, or 317,520,000 bytes of 16-bit sound; a track of exactly an hour still
    // passes.
    if (trackSamples(*track) > kLongestRender) {
        err << "glimmor: the track \"" << escapeControls(track->name) << "\" plays longer than an hour\n";
        return 2;
    }
    if (refusedOutFile(*source, outPath, err)) return 2;
    TrackSynth synth(*track, 0, track->measures.count());
    // encodeWav calls the lambda only while it runs, so holding synth by reference is enough.
    // render answers how many samples it put into the block, and a count below the block's size
    // ends the file.
    const std::vector<std::uint8_t> wav =
        encodeWav([&synth](std::span<std::int16_t> block) { return synth.render(block); }, kSampleRate);
    std::string why = "the sound could not be made";
    if (wav.empty() || !replaceWholeFile(outPath, wav, &why)) {
        err << "glimmor: cannot write " << escapeControls(outPath) << ": " << why << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

std::string_view usageText() {
    return kUsage;
}

// Works on single bytes and copies those outside the control ranges as they are. Line feed and tab
// get short forms; the others become a backslash, an x and two hex digits, so byte 27 is shown as
// \x1B.
std::string escapeControls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        // char may be signed, and then a byte such as 0xE9 would be negative and fall below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Room for the backslash, the x, two digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += ch;
        }
    }
    return shown;
}

// An argument that is not accepted as a resource name is used as a path at once. With the
// extension .gworld, both demo and demo.gworld give games/demo.gworld, and that file wins over one
// of the same name in the current folder.
WorldSource locateWorld(std::string_view argument) {
    if (isSafeResourceName(argument)) {
        // A name that already ends in the extension is taken as the file's name.
        const std::string_view extension = resourceExtension(ResourceKind::World);
        const std::string named =
            "games/" + std::string(argument) + (argument.ends_with(extension) ? "" : std::string(extension));
        // A name that is neither a world of ./games/ nor a file here is reported as the former.
        std::error_code ec;
        if (std::filesystem::is_regular_file(named, ec) || !std::filesystem::exists(argument, ec))
            return WorldSource{named, named};
    }
    return WorldSource{std::filesystem::path(argument), std::string(argument)};
}

// The world belongs to the caller, and pointers to its boards or tracks are good only while it
// lives. The source is returned so the caller can name the file in messages and compare it with
// OUT.
std::optional<WorldSource> loadToolWorld(std::string_view argument, World& world, std::ostream& err) {
    const WorldSource source = locateWorld(argument);
    std::string why;
    const auto bytes = readWholeFile(source.path, kMaxWorldFileBytes, &why);
    buildDefaultWorld(world);
    // decodeWorld runs only when the bytes were read, so one message serves both failures and why
    // holds the reason of the step that failed.
    if (!bytes || !decodeWorld(*bytes, world, &why)) {
        err << "glimmor: cannot read the world file " << escapeControls(source.shown) << ": " << why << "\n";
        return std::nullopt;
    }
    return source;
}

namespace {

// The counts include the tool's own name, so picture with its three arguments needs 4. An empty
// argument list gives an empty tool name, which matches no tool and ends in the last usage error.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::string_view tool = args.empty() ? std::string_view() : std::string_view(args[0]);
    if (tool == "--help") {
        if (args.size() != 1) return usageError(err, "--help takes nothing more");
        out << kUsage;
        return 0;
    }
    if (tool == "check") {
        if (args.size() != 2) return usageError(err, "check takes one WORLD");
        return runCheck(args[1], out, err);
    }
    if (tool == "picture") {
        if (args.size() != 4) return usageError(err, "picture takes WORLD BOARD OUT");
        return runPicture(args[1], args[2], args[3], err);
    }
    if (tool == "render") {
        if (args.size() != 4) return usageError(err, "render takes WORLD TRACK OUT");
        return runRender(args[1], args[2], args[3], err);
    }
    if (tool == "export") {
        if (args.size() != 3) return usageError(err, "export takes WORLD OUT.gtext");
        return runExport(args[1], args[2], err);
    }
    if (tool == "import") {
        if (args.size() != 3) return usageError(err, "import takes IN.gtext OUT.gworld");
        return runImport(args[1], args[2], err);
    }
    return usageError(err, "unknown argument \"" + std::string(tool) + "\"");
}

}  // namespace

// Running out of memory is caught out here, where unwinding has already freed the tool's buffers
// before the message is written. Other exceptions pass through to the caller.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    try {
        return runTool(args, out, err);
    } catch (const std::bad_alloc&) {
        err << "glimmor: " << reasonOfError(ENOMEM) << "\n";
        return 2;
    }
}

}  // namespace glimmor

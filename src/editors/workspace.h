#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset.h"
#include "world/world.h"

namespace glimmor {

class DisplayDevice;

// How the workspace reaches its files; tests put failures or a record of what was
// asked in their place. On failure each may set *why to the reason in words (see
// world/file_access.h); reads are of world files, at most kMaxWorldFileBytes.
struct WorkspaceFiles {
    std::function<std::optional<std::vector<std::uint8_t>>(const std::filesystem::path&, std::string* why)>
        read;
    std::function<bool(const std::filesystem::path&, std::span<const std::uint8_t>, std::string* why)> write;
};

// The real files: readWholeFile (with the world cap) and replaceWholeFile.
WorkspaceFiles realFiles();

// The one owner of the open world: the world, its name, the bytes of its file as last
// read or written, the font as last saved, and the world's autosave. It lives below the
// editors so that they reach it without seeing the application, and above the display
// layer because it installs the world's font there.
class Workspace {
public:
    // Autosaves are looked at once in this many frames (15 s of 20 ms frames).
    static constexpr int kAutosaveFrames = 750;
    // Failed autosaves in a row after which the user is told.
    static constexpr int kAutosaveFailuresToTell = 3;

    explicit Workspace(WorkspaceFiles files = realFiles(), std::filesystem::path autosaveFolder = "autosave");

    World& world() { return world_; }
    const World& world() const { return world_; }
    // Name of the world file, without folder and extension. The title screen changes
    // it before the world editor reads the world of that name.
    std::string& name() { return name_; }
    const std::string& name() const { return name_; }

    // Reads "games/NAME.gworld" whole into a fresh world; only when it reads does its
    // content replace the world's and NAME become the name. Answers whether it loaded;
    // when not, *why (when given) says why in words.
    bool load(const std::string& name, std::string* why = nullptr);
    // Reads the file of the current name again; when there is none that reads, the
    // world stays as it is and counts as having no file. Answers whether it read; when
    // not, *why says why, unless there is no such file at all (a world never saved).
    bool reload(std::string* why = nullptr);
    // Writes the world under `name` (write-then-rename); on success that becomes the name
    // and the autosaves of the old and the new name are removed. A refused name or a
    // failed write changes nothing, and *why (when given) says why.
    bool save(const std::string& name, std::string* why = nullptr);
    // Back to the world as last read from or written to its file; without a file only
    // the font goes back to the one it had then.
    void revert();
    // Whether the world's encoding differs from its file (always, with no file).
    bool differsFromFile() const;
    void installCharset(DisplayDevice& display) const;

    // One frame of the world editor. At most once in kAutosaveFrames frames, and only
    // after some input, the world is encoded; bytes that differ from the file's and from
    // the last autosave are written to the autosave file.
    enum class AutosaveStep { None, Unchanged, Written, Failed };
    AutosaveStep autosaveFrame(bool inputArrived);
    // A shorter interval, 1..kAutosaveFrames frames (for the tests that kill the program
    // during autosaves); never a longer one.
    void setAutosaveInterval(int frames);
    int autosaveFailuresInARow() const { return failuresInARow_; }

    // The autosave file of a world name, or none for a name that is not a file name.
    std::optional<std::filesystem::path> autosavePath(std::string_view name) const;
    // An autosave of the current name that reads as a whole world and differs from
    // the world's file: kept to be taken by recoverAutosave. Answers whether there is one.
    bool findRecoverableAutosave();
    // The world becomes the autosave found (its file stays untouched until a save).
    bool recoverAutosave();
    // The author chose to discard: the autosave of the current name is removed.
    void discardAutosave();

private:
    bool readWorldFile(const std::string& name, std::string* why);
    // The world now stands for these bytes of its file (none: it has no file), with its
    // current font as the one on file; what was known of the autosaves starts over.
    void takeFileState(std::optional<std::vector<std::uint8_t>> bytes);
    void removeAutosave(std::string_view name);
    // A damaged autosave of the current name is moved aside rather than written over.
    void keepDamagedAutosave();

    WorkspaceFiles files_;
    std::filesystem::path autosaveFolder_;
    World world_;
    std::string name_ = "Demo";
    std::optional<std::vector<std::uint8_t>> fileBytes_;
    Charset fontOnFile_{};
    // The last autosave written or recovered this session, of the current name.
    std::optional<std::vector<std::uint8_t>> lastAutosave_;
    // The autosave offered for recovery: its bytes and the world they decoded to.
    std::optional<std::vector<std::uint8_t>> recoverableBytes_;
    std::unique_ptr<World> recoverableWorld_;
    // What is known of the autosave file of the current name, so that it is read once.
    enum class AutosaveOnDisk { Unknown, NothingToKeep, Damaged };
    AutosaveOnDisk onDisk_ = AutosaveOnDisk::Unknown;
    int autosaveFrames_ = kAutosaveFrames;
    int framesSinceCheck_ = 0;
    bool inputSinceCheck_ = false;
    int failuresInARow_ = 0;
};

}  // namespace glimmor

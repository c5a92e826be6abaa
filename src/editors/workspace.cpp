/*
 * Keeps the open world in step with its file and with an autosave in a separate folder. The file's
 * bytes as last read or written are the reference: loading and saving replace them through
 * takeFileState, while differsFromFile, revert and autosaveFrame compare with them or return to
 * them. autosaveFrame is meant to run once a frame, and lastAutosave_ keeps it from writing the
 * same content twice. findRecoverableAutosave decodes a leftover autosave into a world of its own,
 * ready for recoverAutosave to take or discardAutosave to drop.
 */
#include "editors/workspace.h"

#include <algorithm>
#include <system_error>

#include "display/glyphs.h"
#include "world/resource_stream.h"
#include "world/world_file.h"

namespace glimmor {

namespace {

// The file a world name stands for in "games/", or none for a refused name.
std::optional<std::filesystem::path> worldFilePath(std::string_view name) {
    return ResourceStream(ResourceKind::World).pathFor(name);
}

}  // namespace

WorkspaceFiles realFiles() {
    return {[](const std::filesystem::path& path, std::string* why) {
                return readWholeFile(path, kMaxWorldFileBytes, why);
            },
            [](const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* why) {
                return replaceWholeFile(path, bytes, why);
            }};
}

Workspace::Workspace(WorkspaceFiles files, std::filesystem::path autosaveFolder)
    : files_(std::move(files)), autosaveFolder_(std::move(autosaveFolder)) {}

bool Workspace::readWorldFile(const std::string& name, std::string* why) {
    std::string reason = "it could not be read";
    const auto path = worldFilePath(name);
    if (!path) reason = kRefusedNameReason;
    auto bytes = path ? files_.read(*path, &reason) : std::nullopt;
    if (!bytes || !decodeWorld(*bytes, world_, &reason)) {
        if (why) *why = reason;
        return false;
    }
    // Reached only after a successful decode, so a failed load leaves the old name and the old
    // file bytes in force.
    name_ = name;
    takeFileState(std::move(bytes));
    return true;
}

// Must run once world_ holds the content the bytes encode, since the font on file is copied from
// it. Forgetting lastAutosave_ and onDisk_ makes the next autosave look at the file on disk again
// before it writes over it.
void Workspace::takeFileState(std::optional<std::vector<std::uint8_t>> bytes) {
    fileBytes_ = std::move(bytes);
    fontOnFile_ = world_.charset;
    lastAutosave_.reset();
    onDisk_ = AutosaveOnDisk::Unknown;
}

bool Workspace::load(const std::string& name, std::string* why) {
    return readWorldFile(name, why);
}

bool Workspace::reload(std::string* why) {
    std::string reason;
    if (readWorldFile(name_, &reason)) return true;
    // A world never saved has no file yet: that is no failure to tell.
    const auto path = worldFilePath(name_);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // the reason is told.
    if (why &&
        !(path && std::filesystem::symlink_status(*path, ec).type() == std::filesystem::file_type::not_found))
        *why = reason;
    takeFileState(std::nullopt);
    return false;
}

bool Workspace::save(const std::string& name, std::string* why) {
    const auto path = worldFilePath(name);
    if (!path) {
        if (why) *why = kRefusedNameReason;
        return false;
    }
    std::vector<std::uint8_t> bytes = encodeWorld(world_);
    std::string reason = "it could not be written";
    // The limit is the one realFiles reads with, so an oversized file that could not be read back
    // is not written either.
    if (bytes.size() > kMaxWorldFileBytes)
        reason = "it would be larger than " + describeSize(kMaxWorldFileBytes);
    if (bytes.size() > kMaxWorldFileBytes || !files_.write(*path, bytes, &reason)) {
        if (why) *why = reason;
        return false;
    }
    // The saved file holds all the autosaves had: neither name needs one any longer.
    removeAutosave(name_);
    removeAutosave(name);
    // The name changes only now because the first removal above needs the old one.
    name_ = name;
    takeFileState(std::move(bytes));
    return true;
}

void Workspace::revert() {
    if (fileBytes_ && decodeWorld(*fileBytes_, world_)) return;
    world_.charset = fontOnFile_;
}

bool Workspace::differsFromFile() const {
    return !fileBytes_ || encodeWorld(world_) != *fileBytes_;
}

void Workspace::installCharset(DisplayDevice& display) const {
    installWorldCharset(world_.charset, display);
}

std::optional<std::filesystem::path> Workspace::autosavePath(std::string_view name) const {
    const auto file = worldFilePath(name);
    if (!file) return std::nullopt;
    // Only the folder differs from the world's own file; the file name is the same.
    return autosaveFolder_ / file->filename();
}

Workspace::AutosaveStep Workspace::autosaveFrame(bool inputArrived) {
    // Input is remembered until a check uses it up. With the interval at 750, a key in frame 10
    // and none after it still leads to an encoding at frame 750; if frames 751 to 1500 bring no
    // input, the check at 1500 encodes nothing.
    inputSinceCheck_ = inputSinceCheck_ || inputArrived;
    if (++framesSinceCheck_ < autosaveFrames_) return AutosaveStep::None;
    framesSinceCheck_ = 0;
    if (!inputSinceCheck_) return AutosaveStep::None;
    inputSinceCheck_ = false;

    const auto path = autosavePath(name_);
    if (!path) return AutosaveStep::Unchanged;
    std::vector<std::uint8_t> bytes = encodeWorld(world_);
    if ((fileBytes_ && bytes == *fileBytes_) || (lastAutosave_ && bytes == *lastAutosave_))
        return AutosaveStep::Unchanged;
    std::error_code ignored;
    std::filesystem::create_directory(autosaveFolder_, ignored);
    // With no autosave on record since the file state was last set, whatever lies in the folder is
    // examined before the write replaces it.
    if (!lastAutosave_) keepDamagedAutosave();
    if (!files_.write(*path, bytes, nullptr)) {
        // lastAutosave_ stays as it was, so the same bytes still count as unwritten at the next
        // check that follows input.
        ++failuresInARow_;
        return AutosaveStep::Failed;
    }
    failuresInARow_ = 0;
    onDisk_ = AutosaveOnDisk::NothingToKeep;
    lastAutosave_ = std::move(bytes);
    return AutosaveStep::Written;
}

void Workspace::setAutosaveInterval(int frames) {
    autosaveFrames_ = std::clamp(frames, 1, kAutosaveFrames);
}

void Workspace::keepDamagedAutosave() {
    if (onDisk_ == AutosaveOnDisk::Unknown) {
        // Called only for what it learns about the file, left in onDisk_; the decoded world is
        // dropped at once.
        findRecoverableAutosave();
        recoverableBytes_.reset();
        recoverableWorld_.reset();
    }
    if (onDisk_ != AutosaveOnDisk::Damaged) return;
    const auto path = autosavePath(name_);
    std::filesystem::path aside = *path;
    // The suffix follows the whole file name: Demo.gworld becomes Demo.gworld.damaged.
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::rename(*path, aside, ignored);
    onDisk_ = AutosaveOnDisk::NothingToKeep;
}

bool Workspace::findRecoverableAutosave() {
    recoverableBytes_.reset();
    recoverableWorld_.reset();
    // This holds for every way out except an autosave that cannot be read or decoded.
    onDisk_ = AutosaveOnDisk::NothingToKeep;
    const auto path = autosavePath(name_);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    auto bytes = files_.read(*path, nullptr);
    if (bytes && fileBytes_ && *bytes == *fileBytes_) return false;
    auto decoded = std::make_unique<World>();
    if (!bytes || !decodeWorld(*bytes, *decoded)) {
        onDisk_ = AutosaveOnDisk::Damaged;
        return false;
    }
    recoverableBytes_ = std::move(bytes);
    recoverableWorld_ = std::move(decoded);
    return true;
}

bool Workspace::recoverAutosave() {
    if (!recoverableWorld_) return false;
    // fileBytes_ is left alone, so differsFromFile still measures against the saved file and
    // revert still returns to it.
    world_.takeContentFrom(*recoverableWorld_);
    // Written already: the next autosave is due only once the world changes again.
    lastAutosave_ = std::move(recoverableBytes_);
    recoverableBytes_.reset();
    recoverableWorld_.reset();
    return true;
}

void Workspace::discardAutosave() {
    recoverableBytes_.reset();
    recoverableWorld_.reset();
    removeAutosave(name_);
    onDisk_ = AutosaveOnDisk::NothingToKeep;
}

void Workspace::removeAutosave(std::string_view name) {
    // lastAutosave_ belongs to the current name; for another name, as when saving under a new one,
    // just the file goes.
    if (name == name_) lastAutosave_.reset();
    if (const auto path = autosavePath(name)) {
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    }
}

}  // namespace glimmor

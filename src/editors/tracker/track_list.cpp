/*
 * Carries out the actions of a track list dialog on the world's tracks. New and loaded tracks
 * share one helper that names a track and adds it by the selected row, so both follow the same
 * rules. Loading and saving go through a ResourceStream, and a failure leaves the list unchanged
 * and shows a notice with the reason.
 */
#include "editors/tracker/track_list.h"

#include <cstdlib>
#include <memory>

#include "ui/dialogs/notice_dialog.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

const NamedListTexts kTrackListTexts{
    .switchTitle = "Switch Tracks",
    .selectHint = "Select Track",
    .moveHint = "Move Track",
    .insertHint = "Insert Track",
    .deleteHint = "Delete Track",
    .loadSaveHint = "Load/Save Track",
    .insertButton = "&insert track",
    .deleteQuestion = "Delete Track?",
    .loadTitle = "Load Track",
    .saveTitle = "Save Track",
    .saveButton = "&save track",
    .loadCaption = "TRACKS",
    .loadPattern = "resources/*.gtrack",
};

TrackList::TrackList(int enterCode, std::string_view initialName, World& world)
    : NamedItemList<Track>(enterCode, initialName, kTrackListTexts, world.tracks), world_(world) {
    itemName_ = "NewSong";
}

void TrackList::openInsertDialog() {
    // Suggests a name between "Track0" and "Track255".
    openInsertPrompt("Track" + std::to_string(std::rand() % 256));
}

void TrackList::addAtSelection(std::unique_ptr<Track> track, std::string name) {
    // An empty name adds nothing; the track is freed on return because it was passed by ownership.
    if (name.empty()) return;
    track->name = std::move(name);
    world_.tracks.add(std::move(track), selected_);
}

void TrackList::insertItem() {
    addAtSelection(std::make_unique<Track>(), itemName_);
}

void TrackList::loadItem(const std::string& fileName) {
    ResourceStream stream(ResourceKind::Track);
    // Set beforehand because a taken name skips readTrackFile, which otherwise supplies the
    // reason.
    std::string why = "the world has a track of that name already";
    std::unique_ptr<Track> track =
        world_.tracks.find(fileName) ? nullptr : readTrackFile(stream, fileName, &why);
    if (!track) {
        showNotice(*this, loadFailure(stream.shownName(fileName), why));
        return;
    }
    addAtSelection(std::move(track), fileName);
}

void TrackList::saveItem() {
    const Track* track = selectedItem();
    if (!track) return;
    // The stream refuses names that would leave "./resources/".
    ResourceStream stream(ResourceKind::Track);
    if (std::string why; !writeTrackFile(stream, itemName_, *track, &why))
        showNotice(*this, saveFailure(stream.shownName(itemName_), why));
}

}  // namespace glimmor

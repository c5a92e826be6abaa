#pragma once

#include <string>
#include <string_view>

#include "ui/list_editor/named_list_editor.h"
#include "world/track.h"

namespace glimmor {

class World;

// The texts of "Switch Tracks" and of the list's item dialogs.
extern const NamedListTexts kTrackListTexts;

// The list of "Switch Tracks" over the world's tracks: inserts new tracks of one empty
// measure after the selected row, deletes, reorders, and moves tracks in and out of
// "./resources/" as ".gtrack" files.
class TrackList : public NamedItemList<Track> {
public:
    TrackList(int enterCode, std::string_view initialName, World& world);

    void openInsertDialog() override;
    void insertItem() override;
    void loadItem(const std::string& fileName) override;
    void saveItem() override;

private:
    // A track at the selected row's place: after it, or first under "(None)". The world
    // refuses a name that is taken.
    void addAtSelection(std::unique_ptr<Track> track, std::string name);

    World& world_;
};

}  // namespace glimmor

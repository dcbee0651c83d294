// The music, sound-effect and vibration switches, read live from the store on every get.
#include "game/meta/SettingsMgr.h"

#include "game/data/LocalSave.h"

bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }
void SettingsMgr::SetOpenMusic(bool value) { LocalSave::SetBool(MUSIC_KEY, value); }
bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }
void SettingsMgr::SetOpenVirate(bool value) { LocalSave::SetBool(VIRATE_KEY, value); }
bool SettingsMgr::OpenSound() const { return LocalSave::GetBool(SOUND_KEY, true); }
void SettingsMgr::SetOpenSound(bool value) { LocalSave::SetBool(SOUND_KEY, value); }

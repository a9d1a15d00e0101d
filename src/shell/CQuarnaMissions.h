#pragma once

// The missions the device offers ("missions.cfg") and the user's choice
// among them ("mission.cfg"), for the missions screen. Everything is read
// once, by the constructor; afterwards only SetMission writes the choice.
// Every failure is traced at level 3 and leaves a consistent object: without
// a valid catalogue the loaded flag is false and the mission id 0; without a
// valid choice, or with an id the catalogue lacks, the flag is true and the
// id 0. The constructor never repairs or rewrites the user's file.

#include "json/MemoryPoolAllocator.h"
#include "json/RapidJson.h"

#include <string>
#include <vector>

class CQuarnaMissions {
public:
    // Reads the catalogue from the developer's tree (when the build names
    // one), else from beside the executable, and the choice from the
    // storage folder of the engine "quarna_desk" in the documents folder.
    CQuarnaMissions();
    // The same with explicit files: the catalogue candidates in the order
    // they are tried, and the user's file.
    CQuarnaMissions(const std::vector<std::string>& catalogues, std::string strUserFile);

    // Replaces the user's file by {"version":1,"mission_id":id} through a
    // temporary file renamed over it, so that a crash never leaves a torn
    // choice. True when the whole text reached the file. The folder is not
    // created here.
    bool SetMission(int iId);

    static std::vector<std::string> DefaultCatalogues();
    static std::string DefaultUserFile();

    bool m_bLoaded = false;
    JsonDocument m_jsMissions;
    int m_iCurrentMissionId = 0;

private:
    std::string m_strUserFile;
};

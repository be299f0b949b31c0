#pragma once
// A page record built byte by byte, for any file version, to check the
// document's reader and writer against the format rather than themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "model/veltranodoc.h"

struct PageFixture
{
    int version = 910;
    std::string title = "Fixture page";
    uint32_t back = 0x112233, text = 0x445566, link = 0x778899, visited = 0x0A0B0C;
    std::string backImage = "C:\\pics\\bg.gif";
    int32_t width = 640, height = 480;
    std::string font = "Verdana";
    uint32_t fontSize = 12;
    std::string head = "<meta name=\"x\">", insideBody = "onload=\"go()\"", beginBody = "<p>top</p>";
    std::string author = "Ann", reserved = "kept", description = "About", keywords = "a,b";
    uint32_t scroll[7] = {1, 2, 3, 4, 5, 6, 7};
    // 660
    std::string endBody = "<p>end</p>", startPage = "<!-- s -->", endPage = "<!-- e -->", extension = "htm",
                sound = "C:\\s.wav";
    int32_t loop = 3;
    uint32_t active = 0x0000AA;
    // 700
    uint32_t center = 1;
    std::string charset = "UTF-8";
    bool hasStyle = true;          // one style named "nav"
    // 710
    int32_t transitions[8] = {1, 5, 2, 6, 3, 7, 4, 8};
    // 760
    uint32_t oleCount = 0;
    std::vector<uint8_t> oleTail;
    // One CWebBase object per entry; the name is stored from version 900.
    std::vector<std::string> objects = {"Box1"};
    // Further objects, each given whole (class tag and record), after those.
    std::vector<std::vector<uint8_t>> rawObjects;

    // The values a document holds after reading this fixture: the groups its
    // version lacks keep the defaults.
    PageFixture AsRead() const;
    std::vector<uint8_t> Bytes() const;
};

// Field 46 holding one item that no object holds, of our own record: the
// item's data inline (a stream "CONTENTS" of "abc"; the number is then 0),
// or, with subStorage, the project file's storage "Embedding <number>".
std::vector<uint8_t> LooseItemTail(uint32_t number, bool subStorage = false);

// The style the fixtures carry.
CHyperLinkStyle FixtureStyle();

// Compares every page setting with the fixture's (as gtest failures).
void ExpectSettings(const CPageSettings& s, const PageFixture& f);

#pragma once
// The canvas commands of the image map's hot spots: add a circle, a
// rectangle or a polygon, edit and delete the selected hot spot.
void RegisterHotSpotCommands();

#pragma once
// Puts the web pages into the shell's screen registry: the web container for a page address and request
// type, and the addresses of the workflow and new point-of-sale pages that the menu column opens.
class WebScreens {
public:
    static void install();
};

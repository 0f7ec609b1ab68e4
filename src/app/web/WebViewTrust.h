#pragma once
// Makes the web pages take the servers the application trusts (WebTrust): the server certificates the device was
// given from the start, and a server signed by one of its authorities when the engine reports it unknown; every
// other certificate error is refused.
namespace kit {
class WebView;
}

class WebViewTrust {
public:
    static void install(kit::WebView& view);
    // Hands the engine the keys of the server certificates added so far; before the first web view.
    static void pinServers();
};

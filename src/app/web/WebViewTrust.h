#pragma once
// Makes a web view accept the certificate of a server signed by one of the authorities the application
// trusts (WebTrust) when the engine's own store does not know it; every other certificate error is refused.
namespace kit {
class WebView;
}

class WebViewTrust {
public:
    static void install(kit::WebView& view);
};

// The plugin's entry, looked up by name when the program makes its first request.
#include <QtGlobal>

#include "core/update/http_plugin/curl_http_backend.h"

extern "C" Q_DECL_EXPORT zorvant::HttpBackend* ZorvantHttpBackend() {
    return &zorvant::TheCurlHttpBackend();
}

/*
 * Draws text as a QR code in SVG. libqrencode encodes its bytes at error-correction level M. Each
 * dark module becomes a one-unit square in a single black path on white, shifted by a four-module
 * border, and an empty string means encoding failed.
 */
#include <qrencode.h>

#include "server/drawings.h"

namespace vl::server {

std::string QrSvg(const std::string& text) {
  QRcode* qr = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!qr) return {};
  constexpr int kQuiet = 4;  // modules of white around the code, as readers expect
  const int n = qr->width, size = n + 2 * kQuiet;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(size) + " " + std::to_string(size) +
                    "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\""
                    " fill=\"#fff\"/><path fill=\"#000\" d=\"";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (qr->data[y * n + x] & 1)
        out += "M" + std::to_string(x + kQuiet) + " " + std::to_string(y + kQuiet) + "h1v1h-1z";
  out += "\"/></svg>\n";
  QRcode_free(qr);
  return out;
}

}  // namespace vl::server

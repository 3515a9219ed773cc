// SPDX-License-Identifier: MIT
// An SVG file drawn into a PNG image of a given size, without a display: the
// icons of fixed sizes that menus and software centres want beside the SVG.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <string_view>

namespace vorel {

// Beyond this side an image would be a mistake, not an icon.
inline constexpr int kCoteMax = 8192;

// "N" for N x N pixels or "LxH", each side from 1 to kCoteMax; nothing
// otherwise.
std::optional<QSize> LitTaille(std::string_view texte);

// The SVG file drawn into an image of the given size, scaled to fit with its
// aspect ratio kept, centred on a transparent background; a null image if
// the file cannot be read as SVG. Needs a QGuiApplication.
QImage RendSvg(const QString& chemin, QSize taille);

}  // namespace vorel

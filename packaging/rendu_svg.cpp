// SPDX-License-Identifier: MIT
#include "rendu_svg.h"

#include <QPainter>
#include <QSvgRenderer>
#include <charconv>

namespace vorel {

namespace {

std::optional<int> LitCote(std::string_view texte) {
    int n = 0;
    const char* fin = texte.data() + texte.size();
    // from_chars takes neither a sign nor spaces: only plain digits pass.
    const auto [p, erreur] = std::from_chars(texte.data(), fin, n);
    // Parsing stops at the first character that cannot continue the number, so p != fin refuses
    // "64px". A minus is read for an int, and n < 1 then refuses the result.
    if (texte.empty() || erreur != std::errc() || p != fin || n < 1 || n > kCoteMax)
        return std::nullopt;
    return n;
}

}  // namespace

std::optional<QSize> LitTaille(std::string_view texte) {
    const auto x = texte.find('x');
    const auto largeur = LitCote(texte.substr(0, x));
    // Without an x, substr(0, npos) is the whole text, so "64" serves for both sides. "64x" leaves
    // an empty height and "64x32x8" leaves "32x8": LitCote refuses both.
    const auto hauteur = x == std::string_view::npos ? largeur : LitCote(texte.substr(x + 1));
    if (!largeur || !hauteur) return std::nullopt;
    return QSize(*largeur, *hauteur);
}

QImage RendSvg(const QString& chemin, QSize taille) {
    QSvgRenderer rendu(chemin);
    if (!rendu.isValid() || taille.isEmpty()) return {};
    QSizeF dessin = rendu.viewBoxF().size();
    if (dessin.isEmpty()) dessin = rendu.defaultSize();
    if (dessin.isEmpty()) return {};
    // A drawing of 200 by 100 becomes 64 by 32 in a 64 by 64 image; the offsets below are then 0
    // and 16.
    dessin.scale(QSizeF(taille), Qt::KeepAspectRatio);
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the margins are never drawn.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    rendu.render(&peintre, QRectF(QPointF((taille.width() - dessin.width()) / 2,
                                          (taille.height() - dessin.height()) / 2),
                                  dessin));
    peintre.end();
    // Straight alpha, as PNG stores it.
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vorel

// SPDX-License-Identifier: MIT
// The build-time renderer of the PNG icons: the sizes it takes, and what it
// draws where.
#include <gtest/gtest.h>

#include <QColor>

#include "rendu_svg.h"

namespace {

using vorel::LitTaille;
using vorel::RendSvg;

const QString kIcone = QStringLiteral(VOREL_ICONE_SVG);

TEST(RenduSvg, LitLesTaillesValides) {
    const struct {
        const char* texte;
        int largeur, hauteur;
    } cas[] = {{"48", 48, 48}, {"1", 1, 1}, {"30x20", 30, 20}, {"8192x1", 8192, 1}};
    for (const auto& c : cas) {
        const auto t = LitTaille(c.texte);
        ASSERT_TRUE(t) << c.texte;
        EXPECT_EQ(*t, QSize(c.largeur, c.hauteur)) << c.texte;
    }
}

TEST(RenduSvg, RefuseLesAutresTailles) {
    for (const char* texte : {"", "0", "8193", "-4", "+4", " 48", "48 ", "4.5", "x", "48x", "x48",
                              "48x0", "48X48", "48x48x48", "99999999999", "0x30"})
        EXPECT_FALSE(LitTaille(texte)) << '"' << texte << '"';
}

// The icon's red square, centred on (64, 96) of its 128 x 128 view box, and
// its transparent corners; drawn scaled to fit and centred, whatever the
// image's shape.
TEST(RenduSvg, DessineLIconeAChaqueTaille) {
    const struct {
        int largeur, hauteur;
        QPoint rouge, vide;  // a pixel of the square; a transparent pixel
    } cas[] = {
        {16, 16, {8, 12}, {0, 0}},
        {48, 48, {24, 36}, {0, 0}},
        {256, 256, {128, 192}, {255, 255}},
        {60, 30, {30, 22}, {8, 15}},   // drawn in 15..45 across
        {30, 60, {15, 37}, {15, 8}},   // drawn in 15..45 down
    };
    for (const auto& c : cas) {
        const QImage image = RendSvg(kIcone, QSize(c.largeur, c.hauteur));
        ASSERT_FALSE(image.isNull()) << c.largeur << 'x' << c.hauteur;
        EXPECT_EQ(image.size(), QSize(c.largeur, c.hauteur));
        EXPECT_EQ(image.pixelColor(c.rouge).name(QColor::HexArgb).toStdString(), "#ffff0000")
            << c.largeur << 'x' << c.hauteur;
        EXPECT_EQ(image.pixelColor(c.vide).alpha(), 0) << c.largeur << 'x' << c.hauteur;
    }
}

TEST(RenduSvg, RienSansSvgLisible) {
    for (const QString& chemin : {QStringLiteral(VOREL_RACINE "/absent.svg"), QStringLiteral(VOREL_RACINE "/LICENSE")})
        EXPECT_TRUE(RendSvg(chemin, QSize(48, 48)).isNull()) << chemin.toStdString();
}

}  // namespace

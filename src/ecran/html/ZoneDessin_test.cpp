#include "ecran/html/ZoneDessin.h"

#include <gtest/gtest.h>

#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Couleurs.h"

namespace ks {
namespace {

class ZoneDessinEssai : public test::TEssaiEcran {};

// A zone that counts its renderings and draws a red square at its top-left
// corner, its contexts noted.
struct TZoneComptee {
  TZoneComptee() {
    Zone.SetColor(clWhite);
    Zone.resize(40, 20);
    Zone.OnCustomDraw = [this](TQSDrawingZone*, TCanvas& ACanvas, TDrawContexts AContextes) {
      ++Rendus;
      Contextes.push_back(AContextes);
      ACanvas.Brush().Color = clRed;
      ACanvas.FillRect(QRect(0, 0, 5, 5));
    };
  }
  TQSDrawingZone Zone;
  int Rendus = 0;
  std::vector<TDrawContexts> Contextes;
};

TEST_F(ZoneDessinEssai, LeTamponEvitePeintureApresPeinture) {
  TZoneComptee z;
  QImage image = test::CaptureWidget(z.Zone);
  image = test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, 1) << "the second paint copies the buffer";
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(Qt::white));
  // An owner that changed its drawing asks for it; a colour change
  // invalidates the buffer.
  z.Zone.Repaint();
  test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, 2);
  z.Zone.SetColor(clYellow);
  image = test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, 3);
  EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(Qt::yellow));
  // Hidden and shown again: rendered at the next paint.
  z.Zone.show();
  z.Zone.hide();
  EXPECT_FALSE(z.Zone.BufferValide());
  image = test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, 4);
  // Restored from the buffer: nothing rendered.
  z.Zone.RestoreFromBuffer();
  test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, 4);

  // Not double-buffered: every paint renders, on the screen.
  z.Zone.SetDoubleBuffered(false);
  const int avant = z.Rendus;
  test::CaptureWidget(z.Zone);
  test::CaptureWidget(z.Zone);
  EXPECT_EQ(z.Rendus, avant + 2);
}

TEST_F(ZoneDessinEssai, LesImagesDeGlisserSontRenduesAvecDcDrag) {
  TZoneComptee z;
  z.Zone.SetDrawContexts({TDrawContext::dcSelected});
  const std::vector<QImage> images = z.Zone.GetDragImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].size(), QSize(40, 20));
  EXPECT_EQ(QColor(images[0].pixel(1, 1)), QColor(Qt::red));
  ASSERT_EQ(z.Contextes.size(), 2u);
  EXPECT_EQ(z.Contextes[0], (TDrawContexts{TDrawContext::dcSelected, TDrawContext::dcDrag}));
  EXPECT_EQ(z.Contextes[1], TDrawContexts{TDrawContext::dcSelected});
}

// The base zone alone: its erasing paints the background, then the buffer
// takes the control's size. Growing keeps the pixels already there and
// fills the new stripes; shrinking keeps the top-left part.
class TZoneBase : public TQSCustomDrawingZone {
 public:
  using TQSCustomDrawingZone::TQSCustomDrawingZone;
  bool Effacer = true;

 protected:
  void EraseBackground(TCanvas& ACanvas, const QRect& AClip) override {
    if (Effacer) TQSCustomDrawingZone::EraseBackground(ACanvas, AClip);
  }
};

TEST_F(ZoneDessinEssai, GrandirGardeLesPixels) {
  TZoneBase zone;
  zone.SetColor(clRed);
  zone.resize(20, 10);
  zone.Repaint();
  ASSERT_EQ(zone.Buffer().size(), QSize(20, 10));
  zone.Effacer = false;
  zone.SetColor(clBlue);
  zone.resize(30, 16);
  zone.Repaint();
  const QImage& tampon = zone.Buffer();
  ASSERT_EQ(tampon.size(), QSize(30, 16));
  EXPECT_EQ(QColor(tampon.pixel(19, 9)), QColor(Qt::red)) << "the old pixels";
  EXPECT_EQ(QColor(tampon.pixel(25, 3)), QColor(Qt::blue)) << "the right stripe";
  EXPECT_EQ(QColor(tampon.pixel(3, 13)), QColor(Qt::blue)) << "the bottom stripe";
  test::EnregistrerArtefact(test::CaptureWidget(zone), QStringLiteral("ZoneDessin"), QStringLiteral("agrandie"));
  zone.resize(8, 4);
  zone.Repaint();
  EXPECT_EQ(zone.Buffer().size(), QSize(8, 4));
  EXPECT_EQ(QColor(zone.Buffer().pixel(7, 3)), QColor(Qt::red));
}

// Outside its parent, a size change leaves the buffer to the next paint.
TEST_F(ZoneDessinEssai, HorsDuParentLeTamponAttendLaPeinture) {
  QWidget parent;
  parent.resize(50, 50);
  TZoneComptee z;
  z.Zone.setParent(&parent);
  // Shown: Qt delivers its size changes at once.
  parent.show();
  test::CaptureWidget(z.Zone);
  ASSERT_EQ(z.Rendus, 1);
  z.Zone.move(200, 200);
  z.Zone.resize(60, 30);
  EXPECT_FALSE(z.Zone.BufferValide());
  EXPECT_EQ(z.Rendus, 1);
  z.Zone.move(0, 0);
  z.Zone.resize(45, 25);
  EXPECT_EQ(z.Rendus, 2) << "inside its parent: rendered at once";
  EXPECT_TRUE(z.Zone.BufferValide());
  EXPECT_EQ(z.Zone.Buffer().size(), QSize(45, 25));
}

}  // namespace
}  // namespace ks

// The text export of a list grid by capturing its painters.
#include "ecran/listes/grille/ExportTexteListe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "ecran/listes/grille/ListeZoL.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

// A provider that knows one picture.
class TFournisseurEssai : public TObjetInterfacable, public virtual IFournisseurTexteRemplacementImage {
  KS_CLASSE(TFournisseurEssai, TObjetInterfacable)
  KS_INTERFACES(IFournisseurTexteRemplacementImage)
 public:
  TFournisseurEssai() : TObjetInterfacable(true) {}
  void GetTexteRemplacement(const TGraphic* AGraphic, QString& ATexte) override {
    if (AGraphic == Connue) ATexte = QStringLiteral("fourni");
  }
  void AjouterTexteRemplacement(const QString&, const QString&, const TGraphicClass*) override {}
  const TGraphic* Connue = nullptr;
};

// Column 0 a name, column 1 a number and its unit in two writes, columns 2
// and 3 a picture only; title rows "T<col>", the creation line "creer".
struct TPeintresExport {
  TZoLCustomAbstractList* Liste = nullptr;
  TBitmap Image, Photo;
  std::vector<QString> Marche;
  std::vector<TListZoLDrawState> Etats;
  std::vector<TListCoord> HautsGauches;
  TCanvas* Canevas = nullptr;
  int32_t LigneQuiLeve = -1;
  int AppelsHint = 0;
  void Sauver(QObject*) { Marche.push_back(QStringLiteral("sauver")); }
  void Restaurer(QObject*) {
    // The list is not put back yet: the walk ends first.
    Marche.push_back(QStringLiteral("restaurer"));
  }
  void Premier(QObject*, TListCoord C) { Marche.push_back(QStringLiteral("premier %1,%2").arg(C.X).arg(C.Y)); }
  void Avancer(QObject*, TListCoord C) { Marche.push_back(QStringLiteral("avancer %1,%2").arg(C.X).arg(C.Y)); }
  void Dessiner(QObject*, int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AEtat) {
    if (ARow == LigneQuiLeve) throw std::runtime_error("peintre");
    TCanvas& c = Liste->GetCanvas();
    Canevas = &c;
    Etats.push_back(AEtat);
    HautsGauches.push_back({Liste->LeftCol(), Liste->TopRow()});
    if (ARow < Liste->FixedRows() - 1 || (ARow == Liste->FixedRows() - 1 &&
                                          !Liste->ZoLOptions().Contient(TZoLOption::AvecCreation))) {
      c.TextOut(ARect.left(), ARect.top(), QStringLiteral("T%1").arg(ACol));
    } else if (ARow == Liste->FixedRows() - 1) {
      c.TextOut(ARect.left(), ARect.top(), QStringLiteral("creer"));
    } else if (ACol == 0) {
      QRect r = ARect;
      c.TextRect(r, QStringLiteral("L%1").arg(ARow), 0);
    } else if (ACol == 1) {
      // The unit is placed after the number's measured width.
      c.TextOut(ARect.left(), ARect.top(), QStringLiteral("12"));
      c.TextOut(ARect.left() + c.TextWidth(QStringLiteral("12")), ARect.top(), QStringLiteral("kg"));
    } else {
      c.Draw(ARect.left(), ARect.top(), ACol == 2 ? Image : Photo);
    }
  }
  QString Hint(QObject*, int32_t AColonne, int32_t ALigne, QString& ANomCol, int32_t&) {
    ++AppelsHint;
    ANomCol = AColonne == 3 ? QStringLiteral("Image") : QStringLiteral("Photo");
    return AColonne == 3 && ALigne == 1 ? QStringLiteral("hint") : QString();
  }
};

class ExportTexteListe : public test::TEssaiEcran {
 protected:
  void Brancher(TZoLStringList& AListe, TPeintresExport& APeintres) {
    APeintres.Liste = &AListe;
    AListe.SurSauverPointeurs = Methode<&TPeintresExport::Sauver>(&APeintres);
    AListe.SurRestaurerPointeurs = Methode<&TPeintresExport::Restaurer>(&APeintres);
    AListe.SurAccederAuPremier = Methode<&TPeintresExport::Premier>(&APeintres);
    AListe.SurAvancer = Methode<&TPeintresExport::Avancer>(&APeintres);
    AListe.OnDrawCell = Methode<&TPeintresExport::Dessiner>(&APeintres);
  }
};

TEST(CanvasExportCSV, JointLesTextesGardeLaDerniereImageEtNeMesureRien) {
  TCanvasExportCSV c;
  TBitmap a, b;
  c.TextOut(0, 0, QStringLiteral("12"));
  QRect r(0, 0, 50, 10);
  c.TextRect(r, QStringLiteral("kg"), 0);
  c.Draw(0, 0, a);
  c.Draw(0, 0, b);
  EXPECT_EQ(c.GetTexte(), QStringLiteral("12 kg"));
  EXPECT_EQ(c.Graphic(), &b);
  EXPECT_EQ(c.TextWidth(QStringLiteral("12")), 0);
  EXPECT_EQ(c.TextHeight(QStringLiteral("12")), 0);
  // A measure captures nothing.
  QRect mesure(3, 4, 50, 10);
  EXPECT_EQ(c.DrawText(QStringLiteral("x"), mesure, DT_CALCRECT), 0);
  EXPECT_EQ(mesure, QRect(3, 4, 0, 0));
  // An empty text after a text leaves a trailing blank.
  c.AjouterTexte(QString());
  EXPECT_EQ(c.GetTexte(), QStringLiteral("12 kg "));
  c.ViderInfos();
  EXPECT_EQ(c.GetTexte(), QString());
  EXPECT_EQ(c.Graphic(), nullptr);
}

// Title row first, creation line never; "12" and "kg" joined and quoted;
// picture cells: the hint, else the provider, else empty, reported once.
TEST_F(ExportTexteListe, LignesTitresCreationEtImages) {
  TZoLStringList liste;
  TPeintresExport peintres;
  Brancher(liste, peintres);
  liste.SetColCount(4);
  liste.SetRowCount(6);
  liste.SetZoLOptions({TZoLOption::AvecCreation});
  liste.SetFixedRows(2);
  liste.resize(120, 60);
  liste.AjouterLigneSelectionnee(2);
  TFournisseurEssai fournisseur;
  fournisseur.Connue = &peintres.Photo;
  QObject skin;
  int32_t colonnes = 0;
  QStringList sansTexte;
  QStringList lignes{QStringLiteral("ancienne")};
  ExporterTexteListe(liste, u'\t', &skin, &fournisseur, Methode<&TPeintresExport::Hint>(&peintres), colonnes,
                     &sansTexte, lignes);
  EXPECT_EQ(colonnes, 4);
  EXPECT_EQ(lignes, (QStringList{QStringLiteral("T0\tT1\tT2\tT3"), QStringLiteral("L2\t\"12 kg\"\thint\tfourni"),
                                 QStringLiteral("L3\t\"12 kg\"\t\tfourni"), QStringLiteral("L4\t\"12 kg\"\t\tfourni"),
                                 QStringLiteral("L5\t\"12 kg\"\t\tfourni")}));
  EXPECT_EQ(sansTexte, QStringList{QStringLiteral("Image")});
  EXPECT_EQ(peintres.Marche,
            (std::vector<QString>{QStringLiteral("sauver"), QStringLiteral("premier 0,2"), QStringLiteral("avancer 0,3"),
                                  QStringLiteral("avancer 0,4"), QStringLiteral("avancer 0,5"),
                                  QStringLiteral("restaurer")}));
  // Every cell painted once, none as selected.
  ASSERT_EQ(peintres.Etats.size(), 24u);
  for (const TListZoLDrawState& etat : peintres.Etats)
    EXPECT_FALSE(etat.Contient(TListZoLDrawStateElement::gdSelected));
  EXPECT_TRUE(peintres.Etats[0].Contient(TListZoLDrawStateElement::gdFixed));
  EXPECT_FALSE(peintres.Etats[4 * 2 + 1].Contient(TListZoLDrawStateElement::gdFixed));
  // The canvas is the control's again.
  EXPECT_NE(&liste.GetCanvas(), peintres.Canevas);
  // Without hint nor provider the picture cells stay empty; a space
  // delimiter quotes the number and its unit as well.
  ExporterTexteListe(liste, u' ', nullptr, nullptr, {}, colonnes, nullptr, lignes);
  ASSERT_EQ(lignes.size(), 5);
  EXPECT_EQ(lignes[1], QStringLiteral("L2 \"12 kg\"  "));
}

// A scrolled list exports from its first row and shows the same rows after.
TEST_F(ExportTexteListe, UneListeDefileeExporteToutEtRevientASaPlace) {
  TZoLStringList liste;
  TPeintresExport peintres;
  Brancher(liste, peintres);
  liste.SetColCount(8);
  liste.SetRowCount(40);
  liste.resize(150, 100);
  liste.SetTopRow(20);
  liste.SetLeftCol(3);
  ASSERT_EQ(liste.TopRow(), 20);
  ASSERT_EQ(liste.LeftCol(), 3);
  int32_t colonnes = 0;
  QStringList lignes;
  ExporterTexteListe(liste, u'\t', nullptr, nullptr, {}, colonnes, nullptr, lignes);
  ASSERT_EQ(lignes.size(), 40);
  EXPECT_EQ(lignes[0], QStringLiteral("T0\tT1\tT2\tT3\tT4\tT5\tT6\tT7"));
  EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("L1\t\"12 kg\"")));
  EXPECT_TRUE(lignes[39].startsWith(QStringLiteral("L39\t")));
  // The painters saw the list at its start, and it is back where it was.
  ASSERT_FALSE(peintres.HautsGauches.empty());
  EXPECT_EQ(peintres.HautsGauches.front(), (TListCoord{1, 1}));
  EXPECT_EQ(liste.TopRow(), 20);
  EXPECT_EQ(liste.LeftCol(), 3);
}

// A painter that raises stops the export: the walk ends, the list is put
// back and the exception reaches the caller.
TEST_F(ExportTexteListe, UnPeintreQuiLeveRestaureTout) {
  TZoLStringList liste;
  TPeintresExport peintres;
  Brancher(liste, peintres);
  liste.SetColCount(4);
  liste.SetRowCount(30);
  liste.resize(150, 100);
  liste.SetTopRow(10);
  peintres.LigneQuiLeve = 3;
  int32_t colonnes = 0;
  QStringList lignes;
  EXPECT_THROW(ExporterTexteListe(liste, u'\t', nullptr, nullptr, {}, colonnes, nullptr, lignes),
               std::runtime_error);
  EXPECT_EQ(peintres.Marche.back(), QStringLiteral("restaurer"));
  EXPECT_EQ(liste.TopRow(), 10);
  EXPECT_EQ(liste.LeftCol(), 1);
  EXPECT_NE(&liste.GetCanvas(), peintres.Canevas);
  // The rows stored before the fault are kept, no more.
  EXPECT_EQ(lignes.size(), 3);
}

}  // namespace
}  // namespace ks

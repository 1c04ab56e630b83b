#include "model/serveur/CarteIdentiteBaseKS.h"

#include <gtest/gtest.h>

#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// A card with every field set apart from its neighbours.
void RemplirCarteEssai(TCarteIdentiteKS& ACarte) {
  uint32_t n = 1;
  for (uint32_t* champ : {&ACarte.NbMatieres, &ACarte.NbProfs, &ACarte.NbClasses, &ACarte.NbTDs, &ACarte.NbOptions,
                          &ACarte.NbGroupes, &ACarte.NbSalles, &ACarte.NbSites, &ACarte.NbEleves,
                          &ACarte.NbResponsables, &ACarte.NbCours, &ACarte.NbModules, &ACarte.NbCursus,
                          &ACarte.NbDemandes, &ACarte.NbProgrammes, &ACarte.NbAbsencesEleves, &ACarte.NbDocJoint,
                          &ACarte.NbDevoirs, &ACarte.NbNotes, &ACarte.NbAppreciations})
    *champ = n++ * 7;
  ACarte.NbAppreciations = 4294967295u;
  ACarte.AvecGestionSites = true;
  ACarte.AvecGestionEleves = false;
  ACarte.AvecGestionCursus = true;
  ACarte.DateConstruction = EncodeDate(2003, 1, 2);
  ACarte.DateEcriture = EncodeDate(2026, 12, 30) + EncodeTime(1, 2, 3, 0);
  ACarte.NomBaseOriginal = QStringLiteral("Lycée <Nord> & \"Sud\"");
}

}  // namespace

// Written with the header, the root, "VERSION" "KS10" and the fields in
// order; read back through LireXml and through the formatter alike: counts,
// Booleans, dates to the second and the name with its "<" written "&lt;".
TEST(CarteIdentite, EcriteEtRelue) {
  TCarteIdentiteKS carte;
  RemplirCarteEssai(carte);
  carte.DateEcriture = carte.DateEcriture + 0.4 / 86400.0;  // a fraction of a second is not kept
  const QString xml = carte.EnXml();
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CARTEIDENTITE><VERSION>KS10"
                                            "</VERSION><NBMATIERES>7</NBMATIERES><NBPROFS>14</NBPROFS>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<AVECGESTIONSITES>true</AVECGESTIONSITES><NBELEVES>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<DATEECRITURE>2026-12-30T01:02:03</DATEECRITURE>")));
  EXPECT_TRUE(xml.endsWith(
      QStringLiteral("<NOMBASEORIGINAL>Lycée &lt;Nord&gt; &amp; \"Sud\"</NOMBASEORIGINAL></CARTEIDENTITE>")));

  TCarteIdentiteKS attendue;
  RemplirCarteEssai(attendue);
  TCarteIdentiteKS lue;
  lue.LireXml(xml);
  EXPECT_TRUE(lue.MemesValeurs(attendue));
  EXPECT_EQ(lue.NomBaseOriginal, attendue.NomBaseOriginal);
  EXPECT_EQ(lue.NbAppreciations, 4294967295u);
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), lue.DateEcriture, TFormatSettings()),
            QStringLiteral("2026-12-30 01:02:03"));
}

// Read by name: an absent element gives its empty value, a count or a date
// that does not convert 0; a Boolean from "True" or a non-zero number.
TEST(CarteIdentite, LesElementsAbsentsOuIllisibles) {
  TCarteIdentiteKS carte;
  RemplirCarteEssai(carte);
  carte.LireXml(QStringLiteral("<CARTEIDENTITE><NBPROFS>12</NBPROFS><VERSION>KS9</VERSION><NBMATIERES>x</NBMATIERES>"
                               "<AVECGESTIONSITES>True</AVECGESTIONSITES><AVECGESTIONCURSUS>1</AVECGESTIONCURSUS>"
                               "<DATEECRITURE>hier</DATEECRITURE><DATECONSTRUCTION>2020-02-03 04:05:06"
                               "</DATECONSTRUCTION></CARTEIDENTITE>"));
  EXPECT_EQ(carte.NbProfs, 12u);
  EXPECT_EQ(carte.NbMatieres, 0u);
  EXPECT_EQ(carte.NbNotes, 0u);
  EXPECT_EQ(carte.NbSalles, 0u);
  EXPECT_TRUE(carte.AvecGestionSites);
  EXPECT_TRUE(carte.AvecGestionCursus);
  EXPECT_FALSE(carte.AvecGestionEleves);
  EXPECT_EQ(carte.DateEcriture.Valeur, 0.0);
  EXPECT_EQ(carte.DateConstruction.Valeur, double(EncodeDate(2020, 2, 3) + EncodeTime(4, 5, 6, 0)));
  EXPECT_TRUE(carte.NomBaseOriginal.isEmpty());
}

// A text that is not XML, or without "/CARTEIDENTITE/VERSION", and an empty
// text leave the card as it was.
TEST(CarteIdentite, UnTexteRefuseLaisseLaCarte) {
  for (const char* texte : {"", "pas du XML", "<CARTEIDENTITE><NBNOTES>3</NBNOTES>", "<CARTEIDENTITE><NBNOTES>3</NBNOTES></CARTEIDENTITE>",
                            "<AUTRE><VERSION>KS10</VERSION><NBNOTES>3</NBNOTES></AUTRE>",
                            "<!DOCTYPE c [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CARTEIDENTITE>&e;</CARTEIDENTITE>"}) {
    SCOPED_TRACE(texte);
    TCarteIdentiteKS carte;
    RemplirCarteEssai(carte);
    carte.LireXml(QString::fromUtf8(texte));
    TCarteIdentiteKS attendue;
    RemplirCarteEssai(attendue);
    EXPECT_TRUE(carte.MemesValeurs(attendue));
  }
}

// The card written through the formatter reads back through it, in order.
TEST(CarteIdentite, LeFormateurRelitLaCarte) {
  TCarteIdentiteBaseKS carte;
  carte.Remplir(nullptr, QStringLiteral("Lycee"), false);
  EXPECT_EQ(carte.NomBaseOriginal, QStringLiteral("Lycee"));
  EXPECT_GT(carte.DateEcriture.Valeur, 0.0);
  EXPECT_EQ(carte.DateConstruction.Valeur, 0.0);
  QString texte;
  carte.CarteIdentiteXml(nullptr, QStringLiteral("UTF-8"), texte, true, QStringLiteral("Lycee"));
  EXPECT_TRUE(carte.NomBaseOriginal.isEmpty());
  EXPECT_EQ(carte.DateEcriture.Valeur, 0.0);
  EXPECT_TRUE(texte.contains(QStringLiteral("<NOMBASEORIGINAL></NOMBASEORIGINAL>")));
  TCarteIdentiteKS lue;
  RemplirCarteEssai(lue);
  lue.LireXml(texte);
  EXPECT_TRUE(lue.MemesValeurs(carte));
}

}  // namespace ks

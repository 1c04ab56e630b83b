/*
 * Checks how THttpChaine and its neighbours turn text into numbers, sets, dates and colours and
 * back, with much of the weight on input that does not read: the tests expect a fallback such as
 * 0, an empty set or an empty domain, not an exception. The set and date tests run tables of cases
 * and name the current text with SCOPED_TRACE, so a failure tells which entry broke. The date test
 * changes shared state, the user locale, and puts it back at the end.
 */
#include "model/web/HttpChaine.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <tuple>
#include <vector>

#include "core/testing/Affichage.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {
namespace {

std::vector<uint32_t> ElementsEnsembleCardinalHttp(const TypeEnsembleCardinal& AEnsemble) {
  return std::vector<uint32_t>(AEnsemble.begin(), AEnsemble.end());
}

// Looks up to 87 although web sets are expected to stop at 80: a stray element between 81 and 87
// then appears in the comparison instead of passing unseen.
std::vector<int> ElementsEnsembleHttp(const TypeEnsembleHttp& AEnsemble) {
  std::vector<int> elements;
  for (int e = 0; e <= 87; ++e)
    if (AEnsemble.Contient(uint8_t(e))) elements.push_back(e);
  return elements;
}

TEST(HttpChaine, NombresEtTextes) {
  // One above the largest 32-bit value. The result is 0, as for text that is no number, so a
  // caller cannot tell a refused number from a real 0.
  EXPECT_EQ(THttpChaine::StringToCardinal("4294967296"), 0u);
  EXPECT_EQ(THttpChaine::StringToCardinal("-1"), 0u);
  EXPECT_EQ(THttpChaine::StringToCardinal("12"), 12u);
  EXPECT_EQ(THttpChaine::StringToCardinal("4294967295"), 4294967295u);
  EXPECT_EQ(THttpChaine::StringToCardinal("douze"), 0u);
  // The second argument is a minimum width: 7 is padded to three digits, while 1234 is wider than
  // 2 and must not be cut.
  EXPECT_EQ(THttpChaine::CardinalToString(7, 3), "007");
  EXPECT_EQ(THttpChaine::CardinalToString(1234, 2), "1234");
  EXPECT_EQ(THttpChaine::BooleanToString(true), "true");
  EXPECT_EQ(THttpChaine::BooleanToString(false), "false");
  EXPECT_EQ(THttpChaine::StringToTypeArrondi("5"), TypeArrondiNote::PointLePlusProche);
  EXPECT_EQ(THttpChaine::StringToTypeArrondi("x"), TypeArrondiNote::PasDArrondi);
  // 200 is a readable number but no rounding kind, so it has to fall back like the unreadable x.
  EXPECT_EQ(THttpChaine::StringToTypeArrondi("200"), TypeArrondiNote::PasDArrondi);
  // The literal is cut after \x01 because a hexadecimal escape takes every hex digit that follows:
  // "\x01e" would be the single character 0x1E. Tab and line ends stay, while 0x01 and 0x7F go.
  EXPECT_EQ(THttpChaine::SupprimerCaracteresInterditsXml(QString::fromUtf8("a\tb\nc\rd\x01" "e\x7F" "é")),
            QString::fromUtf8("a\tb\nc\rdeé"));
}

// The calls share one text and depend on their order, as each takes its part off the front.
TEST(HttpChaine, DecoupageParSeparateur) {
  QString texte = "12;-3;x;fin";
  QString partie;
  int32_t entier = 0;
  uint32_t cardinal = 0;
  EXPECT_TRUE(THttpChaine::DecoderCardinal(texte, ";", cardinal));
  EXPECT_EQ(cardinal, 12u);
  // A part that fails to convert is still consumed; otherwise the next call would meet -3 again
  // instead of x.
  EXPECT_FALSE(THttpChaine::DecoderCardinal(texte, ";", cardinal));  // -3
  EXPECT_FALSE(THttpChaine::DecoderInteger(texte, ";", entier));     // x
  // No separator follows the last part: the rest of the text is returned and the text ends up
  // empty.
  EXPECT_TRUE(THttpChaine::DecoderString(texte, ";", partie));
  EXPECT_EQ(partie, "fin");
  EXPECT_TRUE(texte.isEmpty());
}

TEST(HttpChaine, SemainesEnTexte) {
  TypeDomaine domaine;
  domaine.AjouterSemaine(1);
  domaine.AjouterSemaine(52);
  // One character per week, 52 in all: week 1 is the first and week 52 the last.
  EXPECT_EQ(THttpChaine::TypeDomaineToString(domaine), "1" + QString(50, u'0') + "1");
  const TypeDomaine lu = THttpChaine::StringCourteToTypeDomaine("[1..3,x,9]");
  EXPECT_EQ(lu.ToString(), "[1..3]");  // what was read before the faulty element
  // Without brackets the text is not a short list, so the domain stays empty rather than holding
  // week 12.
  EXPECT_TRUE(THttpChaine::StringCourteToTypeDomaine("12").EstVide());
}

TEST(HttpChaine, EnsemblesDeCardinaux) {
  struct Cas {
    const char* Texte;
    bool Lu;
    std::vector<uint32_t> Attendu;
  };
  // A text without brackets is a row of flags counted from 0, so 0110 gives 1 and 2. A backward
  // range such as 5..3 reads well and adds nothing, and a repeated number is kept once. The last
  // case holds 60001 numbers twice, 120002 in all: it is refused although each range alone is
  // smaller than the accepted 100000, so the bound applies to the whole list.
  const Cas cas[] = {
      {"0110", true, {1, 2}},
      {"[1,x]", false, {}},
      {"[]", true, {}},
      {"[5..3]", true, {}},
      {"[7,1..3,2]", true, {1, 2, 3, 7}},
      {"[1,]", true, {1}},
      {"[,1]", false, {}},
      {"[4294967295]", true, {4294967295u}},
      // A number above a Cardinal is refused, never wrapped to 1.
      {"[4294967297]", false, {}},
      {"[-1]", false, {}},
      // A range larger than any real list is refused before it is expanded.
      {"[0..4000000000]", false, {}},
      {"[0..99999]", true, {}},
      {"[0..60000,70000..130000]", false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    TypeEnsembleCardinal ensemble;
    // Put there beforehand to prove that the reader empties the set, whether it succeeds or fails.
    ensemble.Add(42);
    EXPECT_EQ(THttpChaine::StringToEnsembleCardinal(c.Texte, ensemble), c.Lu);
    // This case leaves Attendu empty and checks the count instead of spelling out 100000 numbers.
    if (QString(c.Texte) == "[0..99999]")
      EXPECT_EQ(ensemble.Count(), 100000);
    else
      EXPECT_EQ(ElementsEnsembleCardinalHttp(ensemble), c.Attendu);
  }
  TypeEnsembleCardinal ensemble;
  // Runs are joined from two neighbours on: 7 and 8 print as 7..8, while 5 stands alone.
  ensemble.Add({1, 2, 3, 5, 7, 8});
  EXPECT_EQ(THttpChaine::EnsembleCardinalToString(ensemble), "[1..3,5,7..8]");
  EXPECT_EQ(THttpChaine::EnsembleCardinalToString(TypeEnsembleCardinal()), "[]");
}

TEST(HttpChaine, EnsemblesWeb) {
  struct Cas {
    QString Texte;
    std::vector<int> Attendu;
  };
  // In [1,x] the digit 1 is at index 1, and the shift makes it element 2. The last case takes the
  // same path, because 4294967297 does not fit a Cardinal and makes the whole list unreadable.
  const Cas cas[] = {
      {"[0..2,90]", {0, 1, 2}},
      // Cut at 80 before it is expanded: no billions of steps.
      {"[78..4000000000]", {78, 79, 80}},
      {"0110", {1, 2}},
      // A list that does not read: the flags of its first 80 characters, shifted by one.
      {"[1,x]", {2}},
      {QString(85, u'1') + "[", [] {
         // 85 flags are given but the set must stop at 80, which leaves the 81 values from 0 to
         // 80.
         std::vector<int> v;
         for (int e = 0; e <= 80; ++e) v.push_back(e);
         return v;
       }()},
      {"[1,4294967297]", {2}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte.toStdString());
    EXPECT_EQ(ElementsEnsembleHttp(THttpChaine::StringToTypeEnsemble(c.Texte)), c.Attendu);
  }
}

TEST(HttpChaine, Dates) {
  // Kept for the end of the test: the locale is shared by the process, and the French one is
  // needed for 05/01 to mean 5 January.
  const QLocale locale = LocaleUtilisateur();
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  struct Cas {
    const char* Texte;
    bool AvecHeure;
    TDateTime Attendu;
  };
  // Without AvecHeure the time is ignored. With it, a bad time such as 25:00 turns the whole
  // result into 0 and does not keep the date, while a lone hour counts as a full hour.
  const Cas cas[] = {
      {"05/01/2015 08:30:00", true, double(EncodeDate(2015, 1, 5)) + double(EncodeTime(8, 30, 0, 0))},
      {"05.01.2015", false, EncodeDate(2015, 1, 5)},
      {"05/01/2015 08:30:00", false, EncodeDate(2015, 1, 5)},
      {"05/01/2015 08", true, double(EncodeDate(2015, 1, 5)) + double(EncodeTime(8, 0, 0, 0))},
      {"31/02/2015", false, 0},
      {"05/01", false, 0},
      {"", true, 0},
      {"05/01/2015 25:00", true, 0},
      {"05/01/2015 08:x", true, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(double(THttpChaine::StringToTDateTime(c.Texte, c.AvecHeure)), double(c.Attendu));
  }
  // Reached even after a mismatch, since EXPECT_EQ does not leave the function as ASSERT_EQ would.
  DefinirLocaleUtilisateur(locale);
}

TEST(HttpChaine, Couleurs) {
  // A TColor keeps red in its low byte, so its bytes come out in reverse: 0x563412 is written
  // #123456.
  EXPECT_EQ(CouleurEnHtml(0x0000FF), "#FF0000");
  EXPECT_EQ(CouleurEnHtml(0x563412), "#123456");
  // A high byte of FF marks a system colour: the low byte is an index to look up, not a shade of
  // red.
  EXPECT_EQ(CouleurEnHtml(TColor(0xFF00000F)), "#F0F0F0");
  EXPECT_EQ(THttpChaine::TColorToString(0xFF0000), "#0000FF");
  int32_t t = 0, l = 0, s = 0;
  CouleurEnTSL(0x0000FF, t, l, s);
  // Hue, luminance and saturation run on a scale of 240, not in degrees or percent.
  EXPECT_EQ(std::tuple(t, l, s), std::tuple(0, 120, 240));
  CouleurEnTSL(0x808080, t, l, s);
  // A grey has no hue of its own; 160 is the conventional value that goes with saturation 0.
  EXPECT_EQ(std::tuple(t, l, s), std::tuple(160, 120, 0));
  CouleurEnTSL(0xFF8000, t, l, s);  // blue 255, green 128
  // The hue is about 210 degrees, and 210 * 240 / 360 gives 140.
  EXPECT_EQ(std::tuple(t, l, s), std::tuple(140, 120, 240));
  EXPECT_EQ(CouleurTexteSurFond(0x0000FF), 0);           // red: black text
  EXPECT_EQ(CouleurTexteSurFond(0xFF0000), 0x00FFFFFF);  // blue: white text
  EXPECT_EQ(CouleurTexteSurFond(0x000000), 0x00FFFFFF);
  EXPECT_EQ(CouleurTexteSurFond(0xFFFFFF), 0);
  EXPECT_EQ(CouleurTexteSurFond(TColor(0xFF00000F)), 0);  // button face: light
}

TEST(HttpChaine, GenresEtOnglets) {
  using enum TypeHttpRessourceInternet;
  EXPECT_EQ(THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace::HttpMobile_Enseignants),
            RessourceInternetEnseignants);
  EXPECT_EQ(THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace::HttpEspace_Secretariat),
            RessourceInternetAdministratifs);
  EXPECT_EQ(THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace::HttpMobile_Appariteur),
            RessourceInternetPersonnel);
  EXPECT_EQ(THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace::HttpEspace_Parents),
            RessourceInternetParents);
  EXPECT_EQ(THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace::HttpEspace_ZOL),
            RessourceInternetAucune);
  EXPECT_EQ(RessourceInternetEnGenreRessource(RessourceInternetGroupe), TypeGenreRessource::Groupe);
  EXPECT_EQ(RessourceInternetEnGenreRessource(RessourceInternetSalles), TypeGenreRessource::Salle);
  EXPECT_EQ(RessourceInternetEnGenreRessource(RessourceInternetEtudiants), TypeGenreRessource::Classe);
  EXPECT_EQ(RessourceInternetEnOnglet(RessourceInternetMatiere), TypeHttpOngletInternet::OngletInternetMatiere);
  // Tabs do not follow the kinds one to one: TD shares the teachers' tab.
  EXPECT_EQ(RessourceInternetEnOnglet(RessourceInternetTD), TypeHttpOngletInternet::OngletInternetEnseignants);
  EXPECT_EQ(HttpVariableEnChaine(TypeHttpVariable::TypeHttpCardinal), "TypeHttpCardinal");
  // The text is not always the enumerator's name: this one is written TypeHttpChampsDeBits, and
  // the last two kinds below have an empty text.
  EXPECT_EQ(HttpVariableEnChaine(TypeHttpVariable::TypeHttpEnsembleCardinal), "TypeHttpChampsDeBits");
  EXPECT_EQ(HttpVariableEnChaine(TypeHttpVariable::TypeHttpHtml), "TypeHttpHtml");
  EXPECT_EQ(HttpVariableEnChaine(TypeHttpVariable::TypeHttpFontStyles_Inutilise), "");
  EXPECT_EQ(HttpVariableEnChaine(TypeHttpVariable::TypeHttpJSON), "");
}

}  // namespace
}  // namespace ks

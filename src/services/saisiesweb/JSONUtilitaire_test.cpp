// The web JSON: the printed order of re-added pairs, the texts Parse refuses
// (not an object, too deep, invalid), the number forms the integer getters
// take and refuse, strings cut with CR LF, typed values and items by state,
// and the marks read with a decimal comma.
#include "services/saisiesweb/JSONUtilitaire.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/text/ReglagesRegionaux.h"
#include "database/xi/ListesValeurs.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/valeurs/ValeursNote.h"
#include "services/saisiesweb/JSONUtilitaireProduit.h"

namespace ks {
namespace json_utilitaire_test {

using J = TJSONUtilitaire;

std::unique_ptr<TJSONValeur> Lire(const char* ATexte) { return J::Parse(QString::fromUtf8(ATexte)); }

TEST(JSONUtilitaire, UnePaireReajouteeVaALaFinEtLAncienneDisparait) {
  TJSONValeur o = TJSONValeur::object();
  J::SetString(&o, QStringLiteral("a"), QStringLiteral("x"));
  J::SetString(&o, QStringLiteral("b"), QStringLiteral("y"));
  J::SetString(&o, QStringLiteral("a"), QStringLiteral("z"));
  EXPECT_EQ(J::ToStr(&o), QStringLiteral(R"({"b":"y","a":"z"})"));
  // The object of the item helpers: G, L, P in that order, each only when given.
  TJSONValeur item = J::CreerObjet(3, QStringLiteral("Salle é"), 7);
  EXPECT_EQ(J::ToStr(&item), QString::fromUtf8(R"({"G":3,"L":"Salle é","P":7})"));
  item = J::CreerObjet(-1, QString(), -1);
  EXPECT_EQ(J::ToStr(&item), QStringLiteral("{}"));
  // Nothing is added to what is not an object.
  TJSONValeur tableau = TJSONValeur::array();
  EXPECT_EQ(J::AddPair(&tableau, QStringLiteral("a"), 1), nullptr);
  EXPECT_EQ(J::AddPair(nullptr, QStringLiteral("a"), 1), nullptr);
  EXPECT_EQ(J::AjouterObjet(&o, QStringLiteral("c"), nullptr), nullptr);
  EXPECT_EQ(J::ToStr(nullptr), QString());
  // A text with an invalid UTF-16 unit still prints (replaced).
  TJSONValeur bris = TJSONValeur::object();
  J::SetString(&bris, QStringLiteral("s"), QString(QChar(0xD800)));
  EXPECT_FALSE(J::ToStr(&bris).isEmpty());
}

TEST(JSONUtilitaire, ParseNeRendQueDesObjets) {
  struct TCas {
    QString Texte;
    bool Objet;
  } cas[] = {
      {QStringLiteral("{}"), true},
      {QStringLiteral(R"({"a":[1,{"b":"]}"}]})"), true},
      {QStringLiteral("[1,2]"), false},
      {QStringLiteral("12"), false},
      {QStringLiteral("\"texte\""), false},
      {QStringLiteral("pas du JSON"), false},
      {QStringLiteral(R"({"a":1,})"), false},
      {QStringLiteral(R"({"a":1e400})"), false},
      {QString(), false},
      // 64 levels pass, 65 are refused before parsing.
      {QStringLiteral("{\"a\":") + QString(63, u'[') + QString(63, u']') + u'}', true},
      {QStringLiteral("{\"a\":") + QString(64, u'[') + QString(64, u']') + u'}', false},
      {QStringLiteral("{\"a\":") + QString(100000, u'['), false},
      // Brackets inside strings do not count.
      {QStringLiteral("{\"a\":\"") + QString(200, u'[') + QStringLiteral("\\\"\"}"), true},
  };
  for (const TCas& c : cas) {
    const std::unique_ptr<TJSONValeur> v = J::Parse(c.Texte);
    EXPECT_EQ(v != nullptr, c.Objet) << c.Texte.left(80).toStdString();
    if (v) {
      EXPECT_TRUE(v->is_object());
    }
  }
  // Duplicate keys: the last one counts.
  const auto doublon = Lire(R"({"a":1,"b":2,"a":3})");
  int32_t a = 0;
  ASSERT_TRUE(J::GetInteger(doublon.get(), QStringLiteral("a"), a));
  EXPECT_EQ(a, 3);
  // Texts and back: a parsed object prints what it read.
  const auto texte = Lire(R"({"é":"ligne\u00e9","n":[1,true,null]})");
  EXPECT_EQ(J::ToStr(texte.get()), QString::fromUtf8(R"({"é":"ligneé","n":[1,true,null]})"));
}

TEST(JSONUtilitaire, LesGettersEntiersNePrennentQueLesEntiers) {
  const auto o = Lire(R"({"moins":-1,"max":4294967295,"grand":4294967296,"i64":-9223372036854775808,
      "u64":18446744073709551615,"deux64":18446744073709551616,"demi":1.5,"moinszero":-0.0,"zero":-0,
      "texte":"12","vrai":true,"nul":null,"imax":2147483647,"imin":-2147483648,"idepasse":2147483648})");
  ASSERT_NE(o, nullptr);
  struct TCas {
    const char* Nom;
    bool Cardinal;
    uint32_t ValeurCardinal;
    bool Entier;
    int32_t ValeurEntier;
  } cas[] = {
      {"moins", true, 4294967295u, true, -1},
      {"max", true, 4294967295u, false, 0},
      {"grand", true, 0, false, 0},  // the low 32 bits
      {"i64", true, 0, false, 0},
      {"u64", true, 4294967295u, false, 0},
      {"deux64", false, 0, false, 0},  // beyond 64 bits: a float
      {"demi", false, 0, false, 0},
      {"moinszero", false, 0, false, 0},
      {"zero", true, 0, true, 0},  // "-0" is the integer zero
      {"texte", false, 0, false, 0},
      {"vrai", false, 0, false, 0},
      {"nul", false, 0, false, 0},
      {"absent", false, 0, false, 0},
      {"imax", true, 2147483647u, true, 2147483647},
      {"imin", true, 2147483648u, true, -2147483647 - 1},
      {"idepasse", true, 2147483648u, false, 0},
  };
  for (const TCas& c : cas) {
    uint32_t cardinal = 99;
    int32_t entier = 99;
    EXPECT_EQ(J::GetCardinal(o.get(), QString::fromLatin1(c.Nom), cardinal), c.Cardinal) << c.Nom;
    EXPECT_EQ(cardinal, c.ValeurCardinal) << c.Nom;
    EXPECT_EQ(J::GetInteger(o.get(), QString::fromLatin1(c.Nom), entier), c.Entier) << c.Nom;
    EXPECT_EQ(entier, c.ValeurEntier) << c.Nom;
  }
  bool booleen = true;
  EXPECT_TRUE(J::GetBoolean(o.get(), QStringLiteral("vrai"), booleen));
  EXPECT_TRUE(booleen);
  EXPECT_FALSE(J::GetBoolean(o.get(), QStringLiteral("moins"), booleen));
  EXPECT_FALSE(booleen);
  // Written back: a Cardinal as an unsigned number.
  TJSONValeur e = TJSONValeur::object();
  J::SetCardinal(&e, QStringLiteral("c"), 4294967295u);
  J::SetInteger(&e, QStringLiteral("i"), -5);
  EXPECT_EQ(J::ToStr(&e), QStringLiteral(R"({"c":4294967295,"i":-5})"));
}

TEST(JSONUtilitaire, LesChainesPrennentCRLFEtSontCoupees) {
  TJSONValeur o = TJSONValeur::object();
  J::SetString(&o, QStringLiteral("long"), QString(1500, u'x'));
  J::SetString(&o, QStringLiteral("lignes"), QStringLiteral("a\nb\rc\r\nd\n\re"));
  J::SetInteger(&o, QStringLiteral("nombre"), 3);
  struct TCas {
    const char* Nom;
    int32_t Taille;
    bool Lu;
    QString Attendu;
  } cas[] = {
      {"long", -1, true, QString(1000, u'x')},
      {"long", 0, true, QString(1500, u'x')},
      {"long", 10, true, QString(10, u'x')},
      {"lignes", -1, true, QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne")},
      {"lignes", 4, true, QStringLiteral("a\r\nb")},
      {"nombre", -1, false, QString()},
      {"absent", -1, false, QString()},
  };
  for (const TCas& c : cas) {
    QString lu = QStringLiteral("avant");
    EXPECT_EQ(J::GetString(&o, QString::fromLatin1(c.Nom), c.Taille, lu), c.Lu) << c.Nom;
    EXPECT_EQ(lu, c.Attendu) << c.Nom << " " << c.Taille;
  }
  // A cut never leaves half a surrogate pair.
  EXPECT_EQ(J::NormaliserChaine(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
  QString libelle;
  J::SetString(&o, QStringLiteral("L"), QString(1200, u'l'));
  EXPECT_TRUE(J::GetLibelle(&o, libelle));
  EXPECT_EQ(libelle.size(), 1000);
}

TEST(JSONUtilitaire, ValeursTypees) {
  const auto o = Lire(R"({"horsType":{"_T":27,"V":"x"},"sansV":{"_T":8},"domaine":{"_T":8,"V":"[1..3,5]"},
      "vNombre":{"_T":8,"V":5},"date":{"_T":7,"V":"05/01/2015 08:30:00"},"arrondi":{"_T":14,"V":"1"},
      "ensemble":{"_T":26,"V":"[1..3,7]"},"ensembleFaux":{"_T":26,"V":"[x]"},"typeTexte":{"_T":"8","V":"[1]"},
      "typeNegatif":{"_T":-248,"V":"[1]"}})");
  ASSERT_NE(o, nullptr);
  const TJSONValeur* valeur = nullptr;
  QString texte;
  // Refused by every typed getter: a kind of 27 or more, a missing "V", a kind that is not a number.
  for (const char* nom : {"horsType", "sansV", "typeTexte", "typeNegatif", "absent"}) {
    for (int genre = 0; genre <= 27; ++genre) {
      EXPECT_FALSE(J::GetVariable(o.get(), QString::fromLatin1(nom), valeur, TypeHttpVariable(genre))) << nom;
      EXPECT_EQ(valeur, nullptr);
    }
    TypeDomaine domaine;
    EXPECT_FALSE(J::GetDomaine(o.get(), QString::fromLatin1(nom), domaine)) << nom;
    EXPECT_TRUE(domaine.EstVide());
  }
  TypeHttpVariable type;
  EXPECT_FALSE(J::GetTypeVariable(J::GetObjet(o.get(), QStringLiteral("horsType")), type));
  EXPECT_TRUE(J::GetTypeVariable(J::GetObjet(o.get(), QStringLiteral("sansV")), type));
  EXPECT_EQ(type, TypeHttpVariable::TypeHttpDomaine);

  TypeDomaine domaine;
  ASSERT_TRUE(J::GetDomaine(o.get(), QStringLiteral("domaine"), domaine));
  EXPECT_EQ(domaine, THttpChaine::StringCourteToTypeDomaine(QStringLiteral("[1..3,5]")));
  // A "V" that is not a string: the value getter takes it, the text getters refuse it.
  EXPECT_TRUE(J::GetVariable(o.get(), QStringLiteral("vNombre"), valeur, TypeHttpVariable::TypeHttpDomaine));
  EXPECT_FALSE(J::GetVariable(o.get(), QStringLiteral("vNombre"), texte, TypeHttpVariable::TypeHttpDomaine));
  // The wrong kind is refused; the empty name reads the object itself.
  EXPECT_FALSE(J::GetVariable(o.get(), QStringLiteral("domaine"), texte, TypeHttpVariable::TypeHttpDateTime));
  EXPECT_TRUE(J::GetVariable(J::GetObjet(o.get(), QStringLiteral("domaine")), QString(), texte,
                             TypeHttpVariable::TypeHttpDomaine));
  EXPECT_EQ(texte, QStringLiteral("[1..3,5]"));

  TDateTime date;
  ASSERT_TRUE(J::GetDateTime(o.get(), QStringLiteral("date"), true, date));
  EXPECT_EQ(date.Valeur, THttpChaine::StringToTDateTime(QStringLiteral("05/01/2015 08:30:00"), true).Valeur);
  ASSERT_TRUE(J::GetDateTime(o.get(), QStringLiteral("date"), false, date));
  EXPECT_EQ(date.Valeur, THttpChaine::StringToTDateTime(QStringLiteral("05/01/2015"), false).Valeur);
  TypeArrondiNote arrondi;
  ASSERT_TRUE(J::GetArrondi(o.get(), QStringLiteral("arrondi"), arrondi));
  EXPECT_EQ(arrondi, TypeArrondiNote::DemiPointSuperieur);
  TypeEnsembleCardinal ensemble;
  ASSERT_TRUE(J::GetEnsembleNombre(o.get(), QStringLiteral("ensemble"), ensemble));
  EXPECT_EQ(THttpChaine::EnsembleCardinalToString(ensemble), QStringLiteral("[1..3,7]"));
  EXPECT_FALSE(J::GetEnsembleNombre(o.get(), QStringLiteral("ensembleFaux"), ensemble));
  EXPECT_EQ(ensemble.Count(), 0);
}

TEST(JSONUtilitaire, ItemsParEtats) {
  const auto o = Lire(R"({"t":[{"E":1,"N":"a"},5,{"E":9,"N":"b"},{"N":"c"},"x",{"E":3,"N":"d"},{"E":-1,"N":"e"},
      {"E":4294967299,"N":"f"}],"pasTableau":{"E":1}})");
  ASSERT_NE(o, nullptr);
  const TJSONValeur* t = J::GetTableau(o.get(), QStringLiteral("t"));
  ASSERT_NE(t, nullptr);
  const auto noms = [](const std::vector<const TJSONValeur*>& AItems) {
    QString s;
    for (const TJSONValeur* i : AItems) {
      QString n;
      J::GetString(i, QStringLiteral("N"), n);
      s += n;
    }
    return s;
  };
  using E = TypeXmlEtatNoeud;
  EXPECT_EQ(noms(J::GetItemsObject(t)), QStringLiteral("abcdef"));
  EXPECT_EQ(noms(J::GetItemsObjectParEtats(t, {})), QStringLiteral("abcdef"));
  // "E" 9, missing and -1 (4294967295) read as state 0; 4294967299 as 3, its low 32 bits.
  EXPECT_EQ(noms(J::GetItemsObjectParEtats(t, {E::XmlEtatNoeud_Aucun})), QStringLiteral("bce"));
  EXPECT_EQ(noms(J::GetItemsObjectParEtats(t, {E::XmlEtatNoeud_Suppression})), QStringLiteral("df"));
  EXPECT_EQ(noms(J::GetItemsObjectParEtats(t, {E::XmlEtatNoeud_Creation, E::XmlEtatNoeud_FilsModification})),
            QStringLiteral("a"));
  EXPECT_TRUE(J::GetItemsObject(nullptr).empty());
  EXPECT_TRUE(J::GetItemsObject(J::GetValeur(o.get(), QStringLiteral("pasTableau"))).empty());
  EXPECT_EQ(J::GetTableau(o.get(), QStringLiteral("pasTableau")), nullptr);
  EXPECT_EQ(J::GetObjet(o.get(), QStringLiteral("t")), nullptr);

  // Building: an object and an array under a parent, filled in place.
  TJSONValeur racine = TJSONValeur::object();
  TJSONValeur* objet = J::SetObjet(&racine, QStringLiteral("o"), QStringLiteral("lib"), 2);
  ASSERT_NE(objet, nullptr);
  J::SetCardinal(objet, QStringLiteral("N"), 4);
  TJSONValeur* tableau = J::CreerTableau(&racine, QStringLiteral("t"));
  ASSERT_NE(tableau, nullptr);
  tableau->push_back(J::CreerObjet(1, QString(), 0));
  EXPECT_EQ(J::ToStr(&racine), QStringLiteral(R"({"o":{"G":2,"L":"lib","N":4},"t":[{"G":1,"P":0}]})"));
}

TEST(JSONUtilitaire, NotesAvecUneVirguleDecimale) {
  const TJSONUtilitaireProduit produit(nullptr);
  const auto o = Lire(R"({"virgule":{"_T":10,"V":"12,5"},"point":{"_T":10,"V":"12.5"},"vide":{"_T":10,"V":""},
      "absent":{"_T":10,"V":"Abs"},"faux":{"_T":10,"V":"douze"},"autreType":{"_T":12,"V":"12"}})");
  ASSERT_NE(o, nullptr);
  const uint16_t douzeEtDemi = uint16_t(ReelEnValeurNote(12.5));
  uint16_t note = 1;
  // Under a decimal comma (French), and under a decimal point (English): both texts read the same.
  for (const QLocale& locale :
       {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    DefinirLocaleUtilisateur(locale);
    ASSERT_TRUE(produit.GetNote(o.get(), QStringLiteral("virgule"), note)) << locale.name().toStdString();
    EXPECT_EQ(note, douzeEtDemi);
    if (FormatSettingsUtilisateur().DecimalSeparator == u'.') {
      ASSERT_TRUE(produit.GetNote(o.get(), QStringLiteral("point"), note));
      EXPECT_EQ(note, douzeEtDemi);
    }
  }
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  ASSERT_TRUE(produit.GetNote(o.get(), QStringLiteral("vide"), note));
  EXPECT_EQ(note, 65534);
  ASSERT_TRUE(produit.GetNote(o.get(), QStringLiteral("absent"), note));
  EXPECT_EQ(note, NoteAbsent);
  // A text that is no mark, another kind, a missing value: false and 0, nothing raised.
  for (const char* nom : {"faux", "autreType", "manque"}) {
    note = 1;
    EXPECT_FALSE(produit.GetNote(o.get(), QString::fromLatin1(nom), note)) << nom;
    EXPECT_EQ(note, 0);
  }
}

}  // namespace json_utilitaire_test
}  // namespace ks

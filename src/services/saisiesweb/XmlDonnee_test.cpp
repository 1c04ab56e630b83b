// Article references on the planning test base: kinded references and their
// genre checks (first and second reading), the texts that give no row, the
// cipher of the entry on the way out and back, the item's key order and its
// position from the ordering index, the labels, and a lookup in a table of
// 100,000 rows answered by the ident index's keys.
#include "services/saisiesweb/XmlDonnee.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"
#include "services/saisiesweb/CryptageXml.h"

namespace ks {
namespace xml_donnee_test {

using test::TBaseKSTest;
using RI = TypeHttpRessourceInternet;
using G = TypeGenreRessource;

struct TStandReferences {
  TBaseKSTest B;
  TXmlDonnee D{&*B};

  uint32_t Ressource(G AGenre, const char* ANom) {
    return TBaseKSTest::CreerDepuisDefauts(B->XiRessource(), [&](TypeRessource& r) {
      r.Genre = AGenre;
      r.Nom = QString::fromUtf8(ANom);
    });
  }
  uint32_t Ident(TXiClientServeur_* AXi, uint32_t ANumero) { return AXi->IdentDepuisNumero(ANumero); }
  QString IdentTexte(TXiClientServeur_* AXi, uint32_t ANumero) { return QString::number(Ident(AXi, ANumero)); }

  const uint32_t Bernard = Ressource(G::Professeur, "Bernard");
  const uint32_t Albert = Ressource(G::Professeur, "Albert");
  const uint32_t Salle = Ressource(G::Salle, "Salle 1");
  const uint32_t Groupe = Ressource(G::Groupe, "Groupe A");
  const uint32_t Classe = Ressource(G::Classe, "6A");
  const uint32_t Maths =
      TBaseKSTest::CreerDepuisDefauts(B->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Maths"); });
  const uint32_t Eleve = TBaseKSTest::CreerDepuisDefauts(B->XiEleve(), [](TypeEleve& e) {
    e.Nom = QStringLiteral("Martin");
    e.Prenom = QStringLiteral("Léa");
  });
  const uint32_t Cours = TBaseKSTest::CreerDepuisDefauts(B->XiCours(), [&](TypeCours& c) { c.NumeroMatiere = Maths; });
};

std::unique_ptr<TJSONValeur> Item(const QString& ATexte) {
  std::unique_ptr<TJSONValeur> item = TJSONUtilitaire::Parse(ATexte);
  EXPECT_NE(item, nullptr) << ATexte.toStdString();
  return item;
}

QString Reference(int32_t AGenre, const QString& AN) {
  return QStringLiteral(R"({"G":%1,"N":"%2"})").arg(AGenre).arg(AN);
}

TEST(XmlDonnee, ReferencesAvecLeurGenre) {
  TStandReferences s;
  TXiClientServeur_* ressources = s.B->XiRessource();
  const QString salle = s.IdentTexte(ressources, s.Salle);
  struct TCas {
    QString Texte;
    bool Resultat;
    uint32_t Numero;
    RI Genre;
    // The second reading (absences' entries).
    bool Resultat2;
    uint32_t Numero2;
    RI Genre2;
  } cas[] = {
      // A room given as a teacher: refused by its genre, with the room's number.
      {Reference(0, salle), false, s.Salle, RI::RessourceInternetEnseignants, false, s.Salle,
       RI::RessourceInternetEnseignants},
      {Reference(3, salle), true, s.Salle, RI::RessourceInternetSalles, true, s.Salle, RI::RessourceInternetSalles},
      {Reference(0, s.IdentTexte(ressources, s.Albert)), true, s.Albert, RI::RessourceInternetEnseignants, true,
       s.Albert, RI::RessourceInternetEnseignants},
      {Reference(1, s.IdentTexte(ressources, s.Classe)), true, s.Classe, RI::RessourceInternetDiplomes, true, s.Classe,
       RI::RessourceInternetDiplomes},
      // A group: checked by the first reading, not read by the second.
      {Reference(15, s.IdentTexte(ressources, s.Groupe)), true, s.Groupe, RI::RessourceInternetGroupe, true, 0,
       RI::RessourceInternetAucune},
      {Reference(15, salle), false, s.Salle, RI::RessourceInternetGroupe, true, 0, RI::RessourceInternetAucune},
      {Reference(7, s.IdentTexte(s.B->XiMatiere(), s.Maths)), true, s.Maths, RI::RessourceInternetMatiere, true,
       s.Maths, RI::RessourceInternetMatiere},
      {Reference(2, s.IdentTexte(s.B->XiEleve(), s.Eleve)), true, s.Eleve, RI::RessourceInternetEtudiants, true,
       s.Eleve, RI::RessourceInternetEtudiants},
      // No converter for attached documents nor for "none"; kinds out of range.
      {Reference(10, QStringLiteral("5")), false, 0, RI::RessourceInternetAucune, true, 0, RI::RessourceInternetAucune},
      {Reference(9, salle), false, 0, RI::RessourceInternetAucune, true, 0, RI::RessourceInternetAucune},
      // The second reading takes a kind out of range as 0 (teachers).
      {Reference(19, salle), false, 0, RI::RessourceInternetAucune, false, s.Salle, RI::RessourceInternetEnseignants},
      {Reference(-1, salle), false, 0, RI::RessourceInternetAucune, false, s.Salle, RI::RessourceInternetEnseignants},
      // Without "G": the first reading refuses, the second reads a teacher.
      {QStringLiteral(R"({"N":"%1"})").arg(s.IdentTexte(ressources, s.Bernard)), false, 0, RI::RessourceInternetAucune,
       true, s.Bernard, RI::RessourceInternetEnseignants},
      // Texts that designate no row.
      {Reference(0, QStringLiteral("abc")), false, 0, RI::RessourceInternetEnseignants, false, 0,
       RI::RessourceInternetEnseignants},
      {Reference(0, QStringLiteral("999999")), false, 0, RI::RessourceInternetEnseignants, false, 0,
       RI::RessourceInternetEnseignants},
      {Reference(7, salle), false, 0, RI::RessourceInternetMatiere, false, 0, RI::RessourceInternetMatiere},
      {QStringLiteral(R"({"G":0,"N":%1})").arg(salle), false, 0, RI::RessourceInternetEnseignants, false, 0,
       RI::RessourceInternetEnseignants},
  };
  for (const TCas& c : cas) {
    const std::unique_ptr<TJSONValeur> item = Item(c.Texte);
    uint32_t numero = 77;
    RI genre = RI::RessourceInternetPersonnel;
    EXPECT_EQ(s.D.GetNumeroEtGenreJSON(item.get(), numero, genre), c.Resultat) << c.Texte.toStdString();
    EXPECT_EQ(numero, c.Numero) << c.Texte.toStdString();
    EXPECT_EQ(genre, c.Genre) << c.Texte.toStdString();
    numero = 77;
    genre = RI::RessourceInternetPersonnel;
    EXPECT_EQ(s.D.RessourceInternet().GetNumeroEtGenreJSON(item.get(), numero, genre), c.Resultat2)
        << c.Texte.toStdString();
    EXPECT_EQ(numero, c.Numero2) << c.Texte.toStdString();
    EXPECT_EQ(genre, c.Genre2) << c.Texte.toStdString();
  }
  uint32_t numero = 77;
  RI genre = RI::RessourceInternetPersonnel;
  EXPECT_FALSE(s.D.GetNumeroEtGenreJSON(nullptr, numero, genre));
  EXPECT_EQ(numero, 0u);
  EXPECT_EQ(genre, RI::RessourceInternetAucune);
  EXPECT_TRUE(s.D.RessourceInternet().GetNumeroEtGenreJSON(nullptr, numero, genre));
  EXPECT_EQ(genre, RI::RessourceInternetAucune);
}

TEST(XmlDonnee, NumeroDUnItemOuDUnEnfant) {
  TStandReferences s;
  TJSONUtilitaireXi& matieres = *s.D.Matiere();
  const std::unique_ptr<TJSONValeur> parent =
      Item(QStringLiteral(R"({"m":{"N":"%1"},"x":{"N":"abc"},"y":{"G":7},"z":"%1"})")
               .arg(s.IdentTexte(s.B->XiMatiere(), s.Maths)));
  struct TCas {
    const char* Nom;
    bool Resultat;
    uint32_t Numero;
  } cas[] = {{"m", true, s.Maths}, {"x", false, 0}, {"y", false, 0}, {"z", false, 0}, {"absent", false, 0}};
  for (const TCas& c : cas) {
    uint32_t numero = 77;
    EXPECT_EQ(matieres.GetNumeroJSON(parent.get(), QString::fromLatin1(c.Nom), numero), c.Resultat) << c.Nom;
    EXPECT_EQ(numero, c.Numero) << c.Nom;
  }
  uint32_t numero = 77;
  EXPECT_FALSE(matieres.GetNumeroJSON(nullptr, numero));
  EXPECT_EQ(numero, 0u);
  // A deleted row no longer reads.
  const std::unique_ptr<TJSONValeur> item =
      Item(QStringLiteral(R"({"N":"%1"})").arg(s.IdentTexte(s.B->XiRessource(), s.Groupe)));
  ASSERT_TRUE(s.D.Ressource()->GetNumeroJSON(item.get(), numero));
  s.B->XiRessource()->SupprimerArticle(s.Groupe);
  EXPECT_FALSE(s.D.Ressource()->GetNumeroJSON(item.get(), numero));
}

TEST(XmlDonnee, ArticlesEnJSON) {
  TStandReferences s;
  TJSONUtilitaireXi& ressources = *s.D.Ressource();
  const auto texte = [](const TJSONValeur& AValeur) { return TJSONUtilitaire::ToStr(&AValeur); };
  const QString bernard = s.IdentTexte(s.B->XiRessource(), s.Bernard);
  // L, N, G, P in that order; P -2 from the ordering index (kind, name: Albert then Bernard).
  EXPECT_EQ(texte(ressources.ArticleToJSON(s.Bernard, QString(), true, -2, 0)),
            QStringLiteral(R"({"L":"Bernard","N":"%1","G":0,"P":1})").arg(bernard));
  EXPECT_EQ(texte(ressources.ArticleToJSON(s.Albert, QString(), true, -2, -1)),
            QStringLiteral(R"({"L":"Albert","N":"%1","P":0})").arg(s.IdentTexte(s.B->XiRessource(), s.Albert)));
  EXPECT_EQ(texte(ressources.ArticleToJSON(s.Bernard, QStringLiteral("Autre"), true, 4, -1)),
            QStringLiteral(R"({"L":"Autre","N":"%1","P":4})").arg(bernard));
  EXPECT_EQ(texte(ressources.ArticleToJSON(s.Bernard, QStringLiteral("Autre"), false, -1, 3)),
            QStringLiteral(R"({"N":"%1","G":3})").arg(bernard));
  // A converter without ordering index writes no position for -2.
  EXPECT_EQ(texte(s.D.Matiere()->ArticleToJSON(s.Maths, QString(), true, -2, -1)),
            QStringLiteral(R"({"L":"Maths","N":"%1"})").arg(s.IdentTexte(s.B->XiMatiere(), s.Maths)));
  // A course has no label; row 0 is ident 0.
  EXPECT_EQ(texte(s.D.Cours()->ArticleToJSON(s.Cours, QString(), true, -1, -1)),
            QStringLiteral(R"({"N":"%1"})").arg(s.IdentTexte(s.B->XiCours(), s.Cours)));
  EXPECT_EQ(texte(ressources.ArticleToJSON(0, QString(), true, -2, -1)), QStringLiteral(R"({"N":"0"})"));

  // Labels: the student's name and first name, the default calendar, a missing row.
  EXPECT_EQ(s.D.Eleve()->StrLibelle(s.Eleve), QStringLiteral("Martin Léa"));
  EXPECT_EQ(s.D.Calendrier()->StrLibelle(0), QStringLiteral("Défaut"));
  const uint32_t calendrier = TBaseKSTest::CreerDepuisDefauts(
      s.B->XiCalendrier(), [](TypeCalendrier& c) { c.Libelle = QStringLiteral("Semestres"); });
  EXPECT_EQ(s.D.Calendrier()->StrLibelle(calendrier), QStringLiteral("Semestres"));
  EXPECT_EQ(s.D.Matiere()->StrLibelle(999), QString());
  EXPECT_EQ(s.D.Ressource()->StrLibelle(s.Salle), QStringLiteral("Salle 1"));
}

TEST(XmlDonnee, AvecLeChiffrementDeLaSaisie) {
  TStandReferences s;
  const std::unique_ptr<TJSONValeur> cryptage =
      Item(QStringLiteral(R"({"Alea":"exchange","Cle":"0F1E2D3C4B5A69788796A5B4C3D2E1F0"})"));
  const Ptr<TCryptageXml> chiffreur = Nouveau<TCryptageXml>(cryptage.get());
  s.D.SetCryptage(chiffreur.get());
  TJSONUtilitaireXi& ressources = *s.D.Ressource();
  const uint32_t ident = s.Ident(s.B->XiRessource(), s.Albert);
  // On the way out, the identifier is the cipher's for the table's class name.
  const TJSONValeur item = ressources.ArticleToJSON(s.Albert, QString(), false, -1, 0);
  QString n;
  ASSERT_TRUE(TJSONUtilitaire::GetString(&item, QStringLiteral("N"), n));
  EXPECT_EQ(n, chiffreur->ChiffrerIdent(ident, QStringLiteral("TXiRessource")));
  uint32_t numero = 0;
  RI genre;
  EXPECT_TRUE(s.D.GetNumeroEtGenreJSON(&item, numero, genre));
  EXPECT_EQ(numero, s.Albert);
  // "0" and "-5" give 0 without a deciphering error.
  for (const char* texte : {"0", "-5"}) {
    numero = 77;
    EXPECT_FALSE(ressources.GetNumeroJSON(Item(Reference(0, QString::fromLatin1(texte))).get(), numero)) << texte;
    EXPECT_EQ(numero, 0u);
  }
  // A plain ident, a value of another table or a forged one stop the entry.
  const QString autreTable = chiffreur->ChiffrerIdent(ident, QStringLiteral("TXiMatiere"));
  for (const QString& texte : {QString::number(ident), autreTable, n.left(11), n.left(4) + QStringLiteral("00000000")})
    EXPECT_THROW(ressources.GetNumeroJSON(Item(Reference(0, texte)).get(), numero), EExceptionCryptageDechiffrement)
        << texte.toStdString();
  // Cleared: plain idents again.
  s.D.SetCryptage(nullptr);
  EXPECT_TRUE(ressources.GetNumeroJSON(Item(Reference(0, QString::number(ident))).get(), numero));
  EXPECT_EQ(numero, s.Albert);
}

TEST(XmlDonnee, UneRechercheParmi100000RangeesNeLitQueLIndex) {
  TBaseKSTest b;
  TXmlDonnee d(&*b);
  TXiURL& urls = *b->XiURL();
  std::vector<uint32_t> numeros;
  numeros.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    TypeURL url;
    url.Nom = QStringLiteral("https://exemple.org/%1").arg(i);
    numeros.push_back(urls.CreerArticle(url));
  }
  for (const int i : {0, 1, 4999, 54321, 99999}) {
    const uint32_t ident = urls.IdentDepuisNumero(numeros[std::size_t(i)]);
    // The ident index answers from its tree's keys, no row read.
    uint32_t parIndex = 0;
    ASSERT_TRUE(urls.IndexIdent()->PremierParEntier(ident, parIndex));
    EXPECT_EQ(parIndex, numeros[std::size_t(i)]);
    uint32_t numero = 0;
    EXPECT_TRUE(d.URL()->GetNumeroJSON(Item(Reference(0, QString::number(ident))).get(), numero));
    EXPECT_EQ(numero, numeros[std::size_t(i)]);
  }
}

}  // namespace xml_donnee_test
}  // namespace ks

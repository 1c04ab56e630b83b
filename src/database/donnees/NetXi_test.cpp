#include "database/donnees/NetXi.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/BaseEssai.h"
#include "database/testing/NetXiEssai.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {
namespace netxi_test {
using essai::TInfosBaseNetXi;
using essai::TNetXiSalles;
using essai::TSessionNetXi;
using essai::TypeSalleStockee;

struct TSessionCompteur {
  int Changements = 0;
  void SurChangement(ISessionDeTravail*) { ++Changements; }
};

// A rooms table with its descriptor installed as its persistence.
struct BancNetXi {
  Ptr<TInfosBaseNetXi> infos = Nouveau<TInfosBaseNetXi>();
  TGestionnaireInvocateursMultiples invocateurs;
  Ptr<TSessionNetXi> session = Nouveau<TSessionNetXi>(&invocateurs, nullptr);
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  Detenu<TNetXiSalles> netxi = NouveauDetenu<TNetXiSalles>(infos.get(), TypeVersion{}, session.get(),
                                                           QStringLiteral("SALLES"), table.get(), nullptr);
  TSessionCompteur compteur;

  BancNetXi() {
    invocateurs.GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Ajouter(
        Methode<&TSessionCompteur::SurChangement>(&compteur));
  }
  uint32_t Ajouter(const QString& ANom, int32_t ACapacite) {
    essai::TypeSalle s{0, ANom, ACapacite};
    return table->CreerArticle(s);
  }
  QStringList Noms() const {
    QStringList noms;
    for (uint32_t n : table->Numeros()) noms << table->Lire(n).Nom;
    return noms;
  }
};

QStringList MessagesDe(IResultat* R) {
  QStringList messages;
  if (!R) return messages;
  messages << R->GetMessage();
  for (const Ptr<IResultat>& e : R->GetTousLesResultats()) messages << e->GetMessage();
  return messages;
}

// Reads ABanc's table from AHexa; the messages of the read's errors (empty when none).
QStringList LireTable(BancNetXi& ABanc, const char* AHexa) {
  test::Banc<TBinaryFormatter> flux;
  flux.ChargerHexa(AHexa);
  try {
    ABanc.netxi->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    return MessagesDe(e.GetResultat().get());
  }
  return {};
}

// A table of two rooms as it is stored, written by hand from the layout:
// ident counter 3, two records; "Bé" is three bytes of UTF-8.
constexpr const char* TableSallesOr =
    "03 00 00 00 02 00 00 00"                               // head: counter 3, 2 records
    "41 72 54 69 01 00 00 00 01 00 00 00 41 0A 00 00 00"    // "ArTi", ident 1, "A", 10
    "41 72 54 69 03 00 00 00 03 00 00 00 42 C3 A9 14 00 00 00";  // "ArTi", ident 3, "Bé", 20

}  // namespace netxi_test

using netxi_test::BancNetXi;
using netxi_test::LireTable;

TEST(NetXi, UneTableSEcritOctetPourOctetSelonLeFormat) {
  BancNetXi banc;
  banc.Ajouter("A", 10);
  const uint32_t b = banc.Ajouter("B", 15);
  banc.Ajouter("Bé", 20);
  banc.table->SupprimerArticle(b);
  test::Banc<TBinaryFormatter> flux;
  banc.netxi->Serialiser(flux.formateur, TFSTout::Class());
  EXPECT_EQ(flux.Hexa(), QByteArray::fromHex(netxi_test::TableSallesOr).toHex(' ').toUpper());
}

TEST(NetXi, UneTableSeRelitDepuisSesOctets) {
  BancNetXi banc;
  EXPECT_TRUE(LireTable(banc, netxi_test::TableSallesOr).isEmpty());
  EXPECT_EQ(banc.Noms(), QStringList({"A", "Bé"}));
  EXPECT_EQ(banc.table->DernierIdent(), 3u);
  EXPECT_EQ(banc.table->NumeroDepuisIdent(3), 2u);
  EXPECT_EQ(banc.netxi->NombreArticlesAnnonce(), 2);
  // What is read is not a change made by a user.
  EXPECT_TRUE(banc.netxi->Journal.isEmpty());
  EXPECT_EQ(banc.compteur.Changements, 0);
}

TEST(NetXi, UnArticleNonConvertiEstEcritAnEcEtRelitCommeUneErreur) {
  BancNetXi source;
  source.Ajouter("A", 1);
  source.Ajouter("B", 2);
  source.Ajouter("C", 3);
  source.netxi->NomsSansConversion << "B";
  test::Banc<TBinaryFormatter> flux;
  QStringList erreursEcriture;
  try {
    source.netxi->Serialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionSerializationNetDonnee& e) {
    erreursEcriture = netxi_test::MessagesDe(e.GetResultat().get());
  }
  EXPECT_EQ(erreursEcriture, QStringList({"Erreur de sérialisation NetDonnee SALLES",
                                          "Erreur écriture données de la table SALLES", "conversion refusée"}));
  // "ArTi" A, "AnEc" alone, "ArTi" C.
  EXPECT_EQ(flux.Hexa(), QByteArray::fromHex("03 00 00 00 03 00 00 00"
                                             "41 72 54 69 01 00 00 00 01 00 00 00 41 01 00 00 00"
                                             "41 6E 45 63"
                                             "41 72 54 69 03 00 00 00 01 00 00 00 43 03 00 00 00")
                             .toHex(' ')
                             .toUpper());

  BancNetXi cible;
  const QString hexa = flux.Hexa();
  EXPECT_EQ(LireTable(cible, hexa.toLatin1().constData()),
            QStringList({"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
                         "SALLES - Article non écrit"}));
  EXPECT_EQ(cible.Noms(), QStringList({"A", "C"}));
}

// A conversion that answers an error without raising (a reference its rule
// reports) writes the row all the same, the error reported: the row is not
// lost from the file.
TEST(NetXi, UnArticleSignaleEstEcritEtSonErreurRapportee) {
  BancNetXi source;
  source.Ajouter("A", 1);
  source.netxi->NomsSignales << "A";
  test::Banc<TBinaryFormatter> flux;
  QStringList erreursEcriture;
  try {
    source.netxi->Serialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionSerializationNetDonnee& e) {
    erreursEcriture = netxi_test::MessagesDe(e.GetResultat().get());
  }
  EXPECT_EQ(erreursEcriture, QStringList({"Erreur de sérialisation NetDonnee SALLES",
                                          "Erreur écriture données de la table SALLES", "signalée"}));
  EXPECT_EQ(flux.Hexa(), QByteArray::fromHex("01 00 00 00 01 00 00 00"
                                             "41 72 54 69 01 00 00 00 01 00 00 00 41 01 00 00 00")
                             .toHex(' ')
                             .toUpper());
}

TEST(NetXi, RelectureDesIdents) {
  struct Cas {
    const char* Nom;
    const char* Hexa;
    QStringList Erreurs;
    QStringList Noms;
    uint32_t Compteur;
  } cas[] = {
      {"un ident 0 n'est pas créé",
       "78 00 00 00 01 00 00 00 41 72 54 69 00 00 00 00 01 00 00 00 58 01 00 00 00",
       {"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
        "LireArticle SALLES : Erreur de convertion", "LireArticle SALLES : Ident = 0"},
       {},
       120},
      {"le dernier ident n'est pas créé (la création suivante donnerait 0)",
       "78 00 00 00 01 00 00 00 41 72 54 69 FF FF FF FF 01 00 00 00 58 01 00 00 00",
       {"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
        "LireArticle SALLES : Erreur de convertion", "SALLES : compteur d'idents épuisé (4294967295)"},
       {},
       120},
      {"un ident au-delà du compteur le relève",
       "78 00 00 00 01 00 00 00 41 72 54 69 F4 01 00 00 01 00 00 00 59 02 00 00 00",
       {},
       {"Y"},
       500},
      {"un ident en double est refusé par l'index des idents",
       "05 00 00 00 02 00 00 00 41 72 54 69 02 00 00 00 01 00 00 00 58 01 00 00 00"
       "41 72 54 69 02 00 00 00 01 00 00 00 59 01 00 00 00",
       {"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
        "LireArticle SALLES : Erreur de convertion"},
       {"X"},
       5},
      // The idents coming in ascending order are set aside by the ident index
      // during the load; one not above them brings them in and is checked.
      {"un ident en double après un plus grand est refusé",
       "05 00 00 00 03 00 00 00 41 72 54 69 01 00 00 00 01 00 00 00 58 01 00 00 00"
       "41 72 54 69 03 00 00 00 01 00 00 00 59 01 00 00 00"
       "41 72 54 69 01 00 00 00 01 00 00 00 5A 01 00 00 00",
       {"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
        "LireArticle SALLES : Erreur de convertion"},
       {"X", "Y"},
       5},
      {"un ident en double après un plus petit est refusé",
       "05 00 00 00 03 00 00 00 41 72 54 69 03 00 00 00 01 00 00 00 58 01 00 00 00"
       "41 72 54 69 01 00 00 00 01 00 00 00 59 01 00 00 00"
       "41 72 54 69 03 00 00 00 01 00 00 00 5A 01 00 00 00",
       {"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
        "LireArticle SALLES : Erreur de convertion"},
       {"X", "Y"},
       5},
  };
  // With the ident index alone the table is loaded through it (it sets the
  // ascending idents aside, checked by their order); with a sorted index that
  // refuses nothing as well, that one takes the load: the same report, rows
  // and counter.
  for (const bool avecIndex : {false, true}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.Nom);
      SCOPED_TRACE(avecIndex ? "loaded" : "row by row");
      BancNetXi banc;
      auto* noms = avecIndex ? banc.table->CreerIndex({QStringLiteral("Nom")}, false) : nullptr;
      QStringList erreurs = LireTable(banc, c.Hexa);
      EXPECT_FALSE(banc.table->EnChargement()) << "the load ends with the reading";
      if (noms) {
        EXPECT_EQ(noms->NbNumeros(), int32_t(c.Noms.size()));
      }
      EXPECT_EQ(banc.table->IndexIdent()->NbNumeros(), int32_t(c.Noms.size()));
      for (uint32_t n : banc.table->Numeros())
        EXPECT_EQ(banc.table->NumeroDepuisIdent(banc.table->IdentContenu(banc.table->ContenuParNumero(n))), n);
      // The refusing hook's text is the index's own; only its prefix is fixed.
      if (erreurs.size() == 4 && c.Erreurs.size() == 3) {
        EXPECT_TRUE(erreurs[3].startsWith("LireArticle SALLES : Erreur de création - ")) << erreurs[3].toStdString();
        erreurs.removeLast();
      }
      EXPECT_EQ(erreurs, c.Erreurs);
      EXPECT_EQ(banc.Noms(), c.Noms);
      EXPECT_EQ(banc.table->DernierIdent(), c.Compteur);
    }
  }
}

TEST(NetXi, UnMarqueurInconnuArreteLaLecture) {
  BancNetXi banc;
  // Two records announced, one present, then foreign bytes.
  test::Banc<TBinaryFormatter> flux;
  flux.ChargerHexa("03 00 00 00 02 00 00 00 41 72 54 69 01 00 00 00 01 00 00 00 41 0A 00 00 00 DE AD BE EF");
  const QString message = test::MessageDe([&] { banc.netxi->Deserialiser(flux.formateur, TFSTout::Class()); });
  EXPECT_EQ(message, "SALLES - Canary article non vérifié (décalage ?)");
  // A stream that ends where a marker is expected stops the same way.
  BancNetXi court;
  flux.ChargerHexa("03 00 00 00 01 00 00 00 41 72");
  EXPECT_THROW(court.netxi->Deserialiser(flux.formateur, TFSTout::Class()), EExceptionLectureFichier);
  flux.ChargerHexa("03 00 00");
  EXPECT_THROW(court.netxi->Deserialiser(flux.formateur, TFSTout::Class()), EExceptionLectureStream);
  // A counter at the last ident: the next creation would hand out ident 0.
  BancNetXi epuise;
  flux.ChargerHexa("FF FF FF FF 00 00 00 00");
  EXPECT_EQ(test::MessageDe([&] { epuise.netxi->Deserialiser(flux.formateur, TFSTout::Class()); }),
            "SALLES : compteur d'idents épuisé (4294967295)");
  EXPECT_EQ(epuise.table->DernierIdent(), 0u);
}

TEST(NetXi, UnAbandonDeConversionSauteLArticleSansErreurEtUnRejetLeDit) {
  BancNetXi banc;
  banc.netxi->NomsAbandonnes << "A";
  EXPECT_TRUE(LireTable(banc, netxi_test::TableSallesOr).isEmpty());
  EXPECT_EQ(banc.Noms(), QStringList({"Bé"}));
  // A rejected record is left out too, its error among the reading's.
  BancNetXi rejet;
  rejet.netxi->NomsRejetes << "A";
  const QStringList erreurs = LireTable(rejet, netxi_test::TableSallesOr);
  EXPECT_TRUE(erreurs.contains(QStringLiteral("rejet A"))) << erreurs.join('|').toStdString();
  EXPECT_EQ(rejet.Noms(), QStringList({"Bé"}));
}

namespace netxi_test {
// A formatter over a stream of ABanc's kind: a plain memory stream (records
// read and written in place) or a derived one (field by field).
Detenu<TBinaryFormatter> FormateurSur(bool AEnPlace, const QByteArray& AOctets = {}) {
  TMemoryStream* flux = AEnPlace ? new TMemoryStream : new TFluxDefaillant(-1);
  flux->Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->SetPosition(0);
  return NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
}

// What a read of AOctets gives, in place or field by field: the class and
// message raised or the errors answered, then the names and the counter.
QStringList LectureSelon(bool AEnPlace, const QByteArray& AOctets) {
  BancNetXi banc;
  Detenu<TBinaryFormatter> f = FormateurSur(AEnPlace, AOctets);
  QStringList issue;
  try {
    banc.netxi->Deserialiser(f.get(), TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    issue = MessagesDe(e.GetResultat().get());
  } catch (const Exception& e) {
    issue << e.ClassName() << e.Message();
  }
  return issue << banc.Noms() << QString::number(banc.table->DernierIdent());
}
}  // namespace netxi_test

TEST(NetXi, EnPlaceOuChampParChampLaTableALesMemesOctetsEtLaMemeLecture) {
  using netxi_test::FormateurSur;
  using netxi_test::LectureSelon;
  BancNetXi source;
  for (const QString& nom : {QStringLiteral("Salle A"), QStringLiteral("Bé"), QStringLiteral("refusée"),
                             QStringLiteral("😀"), QStringLiteral("x") + QChar(0xD800), QString()})
    source.Ajouter(nom, 7);
  source.netxi->NomsSansConversion << "refusée";
  QByteArray octets[2];
  QStringList erreurs[2];
  for (const bool enPlace : {true, false}) {
    Detenu<TBinaryFormatter> f = FormateurSur(enPlace);
    try {
      source.netxi->Serialiser(f.get(), TFSTout::Class());
    } catch (EExceptionSerializationNetDonnee& e) {
      erreurs[enPlace] = netxi_test::MessagesDe(e.GetResultat().get());
    }
    auto* flux = static_cast<TMemoryStream*>(f->GetFlux());
    octets[enPlace] = QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  EXPECT_EQ(octets[true], octets[false]);
  EXPECT_EQ(erreurs[true], erreurs[false]);
  EXPECT_EQ(erreurs[true].size(), 3);

  // The same bytes, cut or forged, read the same way both ways.
  const QByteArray ecrits = octets[true];
  const qsizetype premier = 8 + 4 + 4;  // the first record's name count
  QByteArray compteForge = ecrits;
  compteForge[premier + 3] = char(0x7F);
  QByteArray compteNegatif = ecrits;
  compteNegatif[premier + 3] = char(0x80);
  QByteArray marqueurForge = ecrits;
  marqueurForge[premier + 4 + 7 + 4] = 'x';  // the second record's marker
  const struct {
    const char* Nom;
    QByteArray Octets;
  } cas[] = {
      {"la table entière", ecrits},
      {"les octets de référence", QByteArray::fromHex(netxi_test::TableSallesOr)},
      {"un compte de texte forgé", compteForge},
      {"un compte de texte négatif", compteNegatif},
      {"un marqueur forgé", marqueurForge},
      {"coupée dans un marqueur", ecrits.left(premier - 6)},
      {"coupée dans un texte", ecrits.left(premier + 6)},
      {"coupée après un texte", ecrits.left(premier + 4 + 7 + 2)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(LectureSelon(true, c.Octets), LectureSelon(false, c.Octets));
  }
  // A lone surrogate was written as the formatter writes it, and reads back as such.
  const QString seule = QString::fromUtf8((QStringLiteral("x") + QChar(0xD800)).toUtf8());
  EXPECT_EQ(LectureSelon(true, ecrits),
            QStringList({"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
                         "SALLES - Article non écrit", "Salle A", "Bé", "😀", seule, "", "6"}));
}

// --- the business services' path ---------------------------------------------------------

TEST(NetXi, CreerModifierSupprimerEnregistrentMarquentEtNotifient) {
  BancNetXi banc;
  essai::TypeSalle salle{0, "A", 10};
  const uint32_t a = banc.table->CreerArticle(salle);
  EXPECT_EQ(salle.Ident, 1u);  // the caller learns the ident
  EXPECT_EQ(banc.table->DernierIdent(), 1u);
  salle.Capacite = 11;
  banc.table->ModifierArticle(a, salle);
  banc.table->SupprimerArticle(a);
  EXPECT_EQ(banc.netxi->Journal, QStringList({"Avant 0 0 []", "Commande 0 [1] oui", "Notifier 0 1",
                                              "Avant 1 1 []", "Commande 1 [1] oui", "Notifier 1 1",
                                              "Avant 2 1 []", "Commande 2 [1] oui", "Notifier 2 1"}));
  EXPECT_TRUE(banc.session->EstMarquee());
  EXPECT_EQ(banc.compteur.Changements, 1);
}

TEST(NetXi, UnRefusLaisseTableCompteurEtRecordCommeIlsEtaient) {
  BancNetXi banc;
  banc.table->CreerIndex({QStringLiteral("Nom")}, true);
  banc.Ajouter("A", 1);
  const uint32_t b = banc.Ajouter("B", 2);
  banc.netxi->Journal.clear();

  essai::TypeSalle doublon{77, "A", 3};
  uint32_t numero = 0;
  const Ptr<IResultat> refus = banc.netxi->CreerArticle(&doublon, numero);
  ASSERT_TRUE(refus);
  auto* creation = dynamic_cast<TResultatBaseCreationImpossible*>(refus.get());
  ASSERT_NE(creation, nullptr);
  EXPECT_TRUE(creation->AvecInfosIndex());  // refused by a hook: a cancellation
  EXPECT_TRUE(creation->EstAnnulation());
  EXPECT_EQ(creation->NomNetXi(), "SALLES");
  EXPECT_EQ(doublon.Ident, 77u);
  EXPECT_EQ(banc.table->DernierIdent(), 2u);
  EXPECT_EQ(banc.table->NombreArticles(), 2);

  essai::TypeSalle renomme = banc.table->Lire(b);
  renomme.Nom = "A";
  const Ptr<IResultat> refusModif = banc.netxi->ModifierArticle(b, &renomme);
  auto* modification = dynamic_cast<TResultatBaseModificationImpossible*>(refusModif.get());
  ASSERT_NE(modification, nullptr);
  EXPECT_TRUE(modification->AvecInfosIndex());
  EXPECT_EQ(banc.table->Lire(b).Nom, "B");

  const Ptr<IResultat> refusSupp = banc.netxi->SupprimerArticle(99);
  EXPECT_NE(dynamic_cast<TResultatBaseSuppressionImpossible*>(refusSupp.get()), nullptr);
  // No refused change was recorded or notified.
  EXPECT_EQ(banc.netxi->Journal, QStringList({"Avant 0 0 []", "Avant 1 2 []", "Avant 2 99 []"}));

  // The interface raises the refusal.
  EXPECT_THROW(banc.netxi->Creer(&doublon), EResultatAnnulation);
  EXPECT_THROW(banc.netxi->Supprimer(99), EResultat);
}

TEST(NetXi, LaSuppressionEnLotEnregistreUneCommandeSansMarquerNiNotifier) {
  BancNetXi banc;
  const uint32_t a = banc.Ajouter("A", 1);
  banc.Ajouter("B", 2);
  const uint32_t c = banc.Ajouter("C", 3);
  banc.session->Fermer();
  banc.netxi->Journal.clear();
  const int changements = banc.compteur.Changements;
  banc.table->SupprimerArticles({a, c});
  EXPECT_EQ(banc.Noms(), QStringList({"B"}));
  EXPECT_EQ(banc.netxi->Journal, QStringList({"Avant 2 0 [1,3]", "Commande 2 [1,3] oui,oui"}));
  EXPECT_FALSE(banc.session->EstMarquee());
  EXPECT_EQ(banc.compteur.Changements, changements);
}

// --- commands applied to the table ---------------------------------------------------------

TEST(NetXi, TraiterCommande) {
  BancNetXi banc;
  const uint32_t a = banc.Ajouter("A", 1);
  banc.netxi->Journal.clear();
  Ptr<IResultat> erreur;

  netxi_test::TypeSalleStockee stockee{9, "Z", 5};
  banc.netxi->TraiterCommande(&stockee, TypeActionNetXi::Modification, erreur, 42);  // absent ident: ignored
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(banc.netxi->Journal.isEmpty());

  banc.netxi->TraiterCommande(&stockee, TypeActionNetXi::Creation, erreur, 9);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(banc.table->DernierIdent(), 9u);  // raised to the record's ident
  const uint32_t z = banc.table->NumeroDepuisIdent(9);
  ASSERT_NE(z, 0u);
  EXPECT_EQ(banc.netxi->Journal,
            QStringList({"AvantCommande 0 0", "Avant 0 0 []", QString("Notifier 0 %1").arg(z),
                         QString("ApresCommande 0 %1").arg(z)}));

  // In reading mode the hooks are not run.
  banc.infos->EtatsBase = 1u << EtatNetBaseLecture;
  banc.netxi->Journal.clear();
  netxi_test::TypeSalleStockee modif{1, "A2", 4};
  banc.netxi->TraiterCommande(&modif, TypeActionNetXi::Modification, erreur, 1);
  banc.netxi->TraiterCommande(nullptr, TypeActionNetXi::Suppression, erreur, 9);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(banc.netxi->Journal.isEmpty());
  EXPECT_EQ(banc.Noms(), QStringList({"A2"}));
  EXPECT_EQ(banc.table->Lire(a).Capacite, 4);
  // Commands do not mark the session: only the user's changes do.
  EXPECT_EQ(banc.compteur.Changements, 1);
}

TEST(NetXi, UneCommandeDontLIdentNeCorrespondPasEstRefusee) {
  // A record without an ident could not be read back from the base file; a
  // modification carrying another ident would move the record under it; a
  // creation at the last ident would raise the counter to where the readers
  // refuse it (the next creation would hand out ident 0).
  BancNetXi banc;
  const uint32_t a = banc.Ajouter("A", 1);
  banc.Ajouter("B", 2);
  const auto avant = banc.Noms();
  const uint32_t dernier = banc.table->DernierIdent();
  const struct {
    netxi_test::TypeSalleStockee Stockee;
    TypeActionNetXi Action;
    uint32_t Ident;
    const char* Attendu;
  } cas[] = {
      {{0, "Z", 5}, TypeActionNetXi::Creation, 0, "Ident ="},
      {{0, "A2", 5}, TypeActionNetXi::Modification, 1, "Ident ="},
      {{2, "A2", 5}, TypeActionNetXi::Modification, 1, "Ident ="},
      {{0xFFFFFFFF, "Z", 5}, TypeActionNetXi::Creation, 0xFFFFFFFF, "SALLES : compteur d'idents épuisé (4294967295)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Stockee.Nom.toStdString());
    Ptr<IResultat> erreur;
    banc.netxi->TraiterCommande(&c.Stockee, c.Action, erreur, c.Ident);
    ASSERT_TRUE(erreur);
    EXPECT_TRUE(MessageResultatComplet(erreur.get(), false, QStringLiteral("|")).contains(QString::fromUtf8(c.Attendu)))
        << MessageResultatComplet(erreur.get(), false, QStringLiteral("|")).toStdString();
    EXPECT_EQ(banc.Noms(), avant);
    EXPECT_EQ(banc.table->DernierIdent(), dernier);
    EXPECT_EQ(banc.table->NumeroDepuisIdent(1), a);
  }
}

TEST(NetXi, TraiterSuppressionBatchEssaieChaqueArticle) {
  BancNetXi banc;
  const uint32_t a = banc.Ajouter("A", 1);
  const uint32_t b = banc.Ajouter("B", 2);
  banc.netxi->Journal.clear();
  Ptr<IResultat> erreur;
  banc.netxi->TraiterSuppressionBatch({a, 50, b}, erreur);
  EXPECT_EQ(banc.table->NombreArticles(), 0);
  EXPECT_EQ(netxi_test::MessagesDe(erreur.get()),
            QStringList({"Impossible de supprimer articles en batch",
                         "Impossible de supprimer un article (SALLES) - Erreur = 3"}));
  EXPECT_EQ(banc.netxi->Journal,
            QStringList({"Avant 2 0 [1,50,2]", "AvantCommande 2 1", "ApresCommande 2 1", "AvantCommande 2 50",
                         "AvantCommande 2 2", "ApresCommande 2 2"}));
}

TEST(NetXi, LeDescripteurNEstPasLaPersistanceDUneCopieDeTravail) {
  auto infos = Nouveau<netxi_test::TInfosBaseNetXi>();
  infos->EtatsBase = 1u << EtatNetBaseCopieDeTravail;
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  {
    Detenu<netxi_test::TNetXiSalles> netxi =
        NouveauDetenu<netxi_test::TNetXiSalles>(infos.get(), TypeVersion{}, nullptr, "SALLES", table.get(), nullptr);
    EXPECT_FALSE(table->GetPersistance());
  }
  infos->EtatsBase = 0;
  {
    Detenu<netxi_test::TNetXiSalles> netxi =
        NouveauDetenu<netxi_test::TNetXiSalles>(infos.get(), TypeVersion{}, nullptr, "SALLES", table.get(), nullptr);
    EXPECT_EQ(table->GetPersistance().get(), static_cast<IPersistanceXi*>(netxi.get()));
  }
  EXPECT_FALSE(table->GetPersistance());
}

TEST(NetXi, PersistancePourIdentsAutomatiques) {
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  table->CreerIndex({QStringLiteral("Nom")}, true);
  table->SetPersistance(Nouveau<TPersistanceBidonPourIdentsAuto>(table.get()).get());
  EXPECT_EQ(table->GetPersistance()->Nom(), "TTableSalles_tmp");
  essai::TypeSalle a{0, "A", 1};
  table->CreerArticle(a);
  EXPECT_EQ(a.Ident, 1u);
  essai::TypeSalle doublon{0, "A", 2};
  EXPECT_THROW(table->CreerArticle(doublon), EExceptionCreationImpossible);
  EXPECT_EQ(table->DernierIdent(), 1u);  // the ident is given back
  EXPECT_EQ(doublon.Ident, 0u);
  EXPECT_THROW(table->GetPersistance()->Supprimer(7), EExceptionArticleInexistant);
  table->SetPersistance(nullptr);
}

}  // namespace ks

namespace ks {
namespace netxi_test {
// A post-read action that writes down the records it runs on, active only
// for the names it is given, and raises for "Boum".
class TActionEssai : public TActionPostLectureArticle {
  KS_CLASSE(TActionEssai, TActionPostLectureArticle)
 public:
  TActionEssai(essai::TTableSalles* ATable, QStringList* AJournal)
      : TActionPostLectureArticle(nullptr), FTable(ATable), FJournal(AJournal) {}
  void Executer(uint32_t ANumero, Ptr<IResultat>&) override {
    const QString nom = FTable->Lire(ANumero).Nom;
    if (nom == "Boum") throw Exception(QStringLiteral(" : boum"));
    *FJournal << nom;
  }

 private:
  essai::TTableSalles* FTable;
  QStringList* FJournal;
};

// A converter run after the rooms are read.
class TConvertisseurSalles : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TConvertisseurSalles, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  TConvertisseurSalles() : TObjetInterfacable(false) {}
  void TraiterPostTable(const TClass* AClasse, Ptr<IResultat>& E) override {
    E = Nouveau<TErreur>(QStringLiteral("converti ") + AClasse->ClassName());
  }
};
}  // namespace netxi_test

TEST(NetXi, ActionsPostLectureEtConvertisseursPostTable) {
  BancNetXi source;
  source.Ajouter("A", 1);
  source.Ajouter("Boum", 2);
  source.Ajouter("C", 3);
  test::Banc<TBinaryFormatter> flux;
  source.netxi->Serialiser(flux.formateur, TFSTout::Class());

  BancNetXi cible;
  QStringList journal;
  auto action = std::make_unique<netxi_test::TActionEssai>(cible.table.get(), &journal);
  netxi_test::TActionEssai* a = action.get();
  cible.netxi->AjouterActionPostLecture(std::move(action));
  // Reset before each record: an action activated once does not run on the next ones.
  a->Activer();
  EXPECT_TRUE(LireTable(cible, flux.Hexa().toLatin1().constData()).isEmpty());
  EXPECT_TRUE(journal.isEmpty());

  // An action active on every record: its exception becomes the record's error.
  class TActionToujours : public netxi_test::TActionEssai {
   public:
    using netxi_test::TActionEssai::TActionEssai;
    void Init() override { Activer(); }
  };
  BancNetXi cible2;
  cible2.netxi->AjouterActionPostLecture(std::make_unique<TActionToujours>(cible2.table.get(), &journal));
  TDictionnaireConvertisseurs convertisseurs;
  convertisseurs.AjouterConvertisseurPostTable("C", NouveauDetenu<netxi_test::TConvertisseurSalles>(),
                                               {&essai::TTableSalles::Class()});
  cible2.netxi->SetConvertisseurs(&convertisseurs);
  EXPECT_EQ(LireTable(cible2, flux.Hexa().toLatin1().constData()),
            QStringList({"Erreur de désérialisation NetDonnee SALLES", "LireDonnee SALLES : Erreur chargement",
                         "LireArticle SALLES : Erreur de convertion",
                         "Exception TActionPostLectureArticle.DoExecuter : boum",
                         "Erreur convertisseurs PostTable SALLES", "Erreurs", "converti TTableSalles"}));
  EXPECT_EQ(journal, QStringList({"A", "C"}));
  EXPECT_EQ(cible2.Noms(), QStringList({"A", "Boum", "C"}));
  cible2.netxi->SetConvertisseurs(nullptr);
}

TEST(NetXi, EnvoiPartielEcritLesIdentsDeLEnsemble) {
  BancNetXi banc;
  banc.Ajouter("A", 1);
  banc.Ajouter("B", 2);
  banc.Ajouter("C", 3);
  banc.netxi->SetEnvoiPartiel(true);
  banc.netxi->Idents().Add(3);
  banc.netxi->Idents().Add(1);
  test::Banc<TBinaryFormatter> flux;
  banc.netxi->Serialiser(flux.formateur, TFSTout::Class());
  banc.netxi->SetEnvoiPartiel(false);
  EXPECT_EQ(banc.netxi->Idents().Count(), 0);  // emptied when switched off

  BancNetXi cible;
  EXPECT_TRUE(LireTable(cible, flux.Hexa().toLatin1().constData()).isEmpty());
  EXPECT_EQ(cible.Noms(), QStringList({"A", "C"}));
  EXPECT_EQ(cible.table->DernierIdent(), 3u);
}

}  // namespace ks

namespace ks {
namespace netxi_test {
// Writes down the flag of each creation of initial records.
class TInitiauxNetXi : public TGestionnaireArticlesInitiaux {
  KS_CLASSE(TInitiauxNetXi, TGestionnaireArticlesInitiaux)
 public:
  explicit TInitiauxNetXi(QStringList& AJournal) : FJournal(AJournal) {}
  void CreerArticlesInitiaux(bool AFlag) override { FJournal << (AFlag ? "Creer vrai" : "Creer faux"); }

 private:
  QStringList& FJournal;
};
}  // namespace netxi_test

TEST(NetXi, ArticlesInitiauxApresLectureSelonLesEtatsDeLaBase) {
  struct Cas {
    std::vector<int> Etats;
    QStringList Attendu;
  } cas[] = {
      {{}, {"Creer faux"}},
      {{EtatNetBaseSansArticlesInitiaux}, {}},
      {{EtatNetBaseFluxRecu}, {"Creer vrai"}},
      {{EtatNetBaseFluxRecu, EtatNetBaseFluxRecuComplet}, {"Creer faux"}},
      {{EtatNetBaseFluxRecu, EtatNetBaseSansInitiaux21}, {"Creer faux"}},
  };
  for (const Cas& c : cas) {
    auto base = NouvelleBaseXi<essai::TBaseEssai>();
    QStringList journal;
    base->DeclarerGestionnaireArticlesInitiaux(essai::TTableSalles::Class(),
                                               Nouveau<netxi_test::TInitiauxNetXi>(journal).get());
    auto infos = Nouveau<essai::TInfosBaseNetXi>();
    for (int e : c.Etats) infos->EtatsBase |= 1u << e;
    Detenu<essai::TNetXiSalles> netxi = NouveauDetenu<essai::TNetXiSalles>(
        infos.get(), TypeVersion{}, nullptr, QStringLiteral("SALLES"), base->Salles, base.get());
    test::Banc<TBinaryFormatter> flux;
    flux.ChargerHexa("00 00 00 00 00 00 00 00");
    netxi->Deserialiser(flux.formateur, TFSTout::Class());
    EXPECT_EQ(journal, c.Attendu) << c.Etats.size();
  }
}

}  // namespace ks

namespace ks {
namespace netxi_test {
// A descriptor class that asks for enciphered records.
class TNetXiSallesChiffrees : public essai::TNetXiSalles {
  KS_CLASSE(TNetXiSallesChiffrees, essai::TNetXiSalles)
 public:
  using essai::TNetXiSalles::TNetXiSalles;
  bool ChiffrementActif() override { return true; }
};
}  // namespace netxi_test

TEST(NetXi, UnDescripteurQuiDemandeLeChiffrementEstRefuse) {
  // The program carries no cipher key: such a descriptor is never made.
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  EXPECT_THROW(NouveauDetenu<netxi_test::TNetXiSallesChiffrees>(nullptr, TypeVersion{}, nullptr,
                                                                 QStringLiteral("SALLES"), table.get(), nullptr),
               EExceptionNet);
  EXPECT_FALSE(table->GetPersistance());
}

}  // namespace ks

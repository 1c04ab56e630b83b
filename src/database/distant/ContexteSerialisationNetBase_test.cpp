/*
 * Checks how article numbers, whole rows and table references travel between the two ends of a
 * remote call, and how a serialisation context turns names back into live objects. Most tests
 * write through a formatter over a memory stream, compare the exact bytes, then read them back
 * with a second formatter carrying the same context. A number leaves as the ident of its article
 * and becomes a number again on arrival, so the fixture makes the two differ. The annex data tests
 * use a smaller fixture and follow one call from opening a transaction to closing it.
 */
#include "database/distant/ContexteSerialisationNetBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/donnees/NetXi.h"
#include "database/testing/NetBaseEssai.h"

namespace ks {
namespace contexte_net_base_test {
using essai::TBaseEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using essai::TypeSalle;

// Copies the whole content of the stream, so the bytes stay usable after the formatter and its
// stream are gone.
QByteArray Octets(TMemoryStream* AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux->Memory()), qsizetype(AFlux->Size()));
}

// A base with rooms and lecture halls stored, its context, and a few rooms
// created so that numbers and idents differ.
class ContexteNetBaseTest : public ::testing::Test {
 protected:
  ContexteNetBaseTest() {
    Base->SetVersions({3, 0}, false);
    for (int i = 0; i < 5; ++i) {
      // The row is given ident 0; the tests ask the table for the real ident instead of assuming
      // one.
      TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      BaseXi->Salles->CreerArticle(s);
    }
    // Room 2 goes and a new room takes its place: numbers and idents no longer line up.
    BaseXi->Salles->SupprimerArticle(2);
    TypeSalle s{0, QStringLiteral("S5"), 5};
    // The number is the one CreerArticle returns, so the tests do not depend on which slot the
    // table reuses.
    NumeroRemplacant = BaseXi->Salles->CreerArticle(s);
  }

  // A formatter writing into a new memory stream, carrying the base's context.
  Detenu<TBinaryFormatter> Ecrivain(TMemoryStream*& AFlux) {
    // The stream goes to the formatter and the caller gets only a plain pointer to it. No test
    // deletes it, so read AFlux only while the returned formatter is alive.
    AFlux = new TMemoryStream;
    auto f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
    f->SetContexteSerialisation(Base->ContexteSerialisation());
    return f;
  }
  Detenu<TBinaryFormatter> Lecteur(const QByteArray& AOctets) {
    // The bytes are copied into a vector for the new stream, which lets callers pass a temporary
    // such as Octets(flux).
    auto f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true,
                                             new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end())));
    f->SetContexteSerialisation(Base->ContexteSerialisation());
    return f;
  }

  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurEssai> Instanciateur = Nouveau<TInstanciateurEssai>();
  TGestionnaireInvocateursMultiples Application;
  // Built from the addresses of the three members above, so it must stay declared after them:
  // members are constructed in order of declaration and destroyed in reverse, and the net base
  // therefore goes before what it points to.
  Detenu<TNetBaseEssai> Base = NouveauDetenu<TNetBaseEssai>(0, &Application, Instanciateur.get(), 0, BaseXi.get());
  uint32_t NumeroRemplacant = 0;
};

TEST_F(ContexteNetBaseTest, LeContexteRepondDAbordLesDonneesParNomPuisSesPropresObjets) {
  Ptr<IContexteSerialisation> contexte = CreerContexteSerialisation(Base.get());
  // "NetBase" and "BaseXi" name the two bases themselves. Other tests use these names as ones that
  // resolve but do not lead to a table.
  EXPECT_EQ(contexte->GetObjet("NetBase"), Base.get());
  EXPECT_EQ(contexte->GetObjet("BaseXi"), BaseXi.get());
  EXPECT_EQ(contexte->GetObjet("Salles"), Base->GetNetDonneeParNom("Salles"));
  // An object registered under an item's name: the item still answers first.
  TObject autre;
  contexte->SetObjet("Salles", &autre);
  contexte->SetObjet("Autre", &autre);
  EXPECT_EQ(contexte->GetObjet("Salles"), Base->GetNetDonneeParNom("Salles"));
  // No item is called "Autre", so the lookup reaches the registered objects; a name found in
  // neither place raises, as the next check shows.
  EXPECT_EQ(contexte->GetObjet("Autre"), &autre);
  EXPECT_THROW(contexte->GetObjet("Inconnu"), EListError);
}

// --- annex data ------------------------------------------------------------------------

class DonneesAnnexesTest : public ::testing::Test {
 protected:
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  // Works on the same base as Annexes, which lets a test ask whether a call left a transaction
  // open.
  Detenu<TGestionnaireTransactionsEssai> Transactions = NouveauDetenu<TGestionnaireTransactionsEssai>(BaseXi.get());
  Ptr<TGestionDonneesAnnexesBaseXi> Annexes = Nouveau<TGestionDonneesAnnexesBaseXi>(BaseXi.get());

  // Runs one call that adds a room, closed with ASucces; the rooms left.
  int32_t Appel(const QByteArray& ADonnees, bool ASucces) {
    // Receives the transaction opened for the call and must be handed back to
    // FermerDonneesAnnexes, which ends it.
    Ptr<IInterface> transaction;
    Annexes->OuvrirDonneesAnnexes(ADonnees, transaction);
    TypeSalle s{0, QStringLiteral("appel"), 1};
    // The room is created between opening and closing, so it belongs to the call's transaction;
    // the count returned afterwards tells whether that transaction was kept or undone.
    BaseXi->Salles->CreerArticle(s);
    Annexes->FermerDonneesAnnexes(transaction.get(), ASucces);
    return BaseXi->Salles->NombreArticles();
  }
};

TEST_F(DonneesAnnexesTest, SimulationEnvoyeeEnDixOctetsEtRienSinon) {
  // Starts non-empty to prove that the call clears the data when no simulation runs, instead of
  // leaving the caller's bytes in place.
  QByteArray donnees = "x";
  Annexes->GetDonneesAnnexes(donnees);
  EXPECT_TRUE(donnees.isEmpty());
  Ptr<ITransactionBase> simulation;
  // The first argument asks for a simulation; the same GetDonneesAnnexes call must now give the
  // ten-letter marker.
  BaseXi->DebuterTransaction(true, simulation);
  Annexes->GetDonneesAnnexes(donnees);
  EXPECT_EQ(donnees, QByteArray("SIMULATION"));
  // Ends the transaction before the fixture's base is destroyed.
  simulation->Rollback();
}

TEST_F(DonneesAnnexesTest, SeuleUneTransactionReelleReussieEstValidee) {
  const QByteArray simulation = DonneesAnnexesSimulation();
  // The calls share one base, so the counts add up: the first three must leave 0 rooms and only
  // the last brings the total to 1. A room left behind by an earlier call would show in each later
  // count.
  EXPECT_EQ(Appel({}, false), 0);
  EXPECT_EQ(Appel(simulation, true), 0) << "a call made in simulation is always undone";
  EXPECT_EQ(Appel(simulation, false), 0);
  EXPECT_EQ(Appel({}, true), 1);
  Ptr<ITransactionBase> courante;
  Transactions->GetTransactionCourante(courante);
  EXPECT_FALSE(courante) << "every call's transaction ended";
}

TEST_F(DonneesAnnexesTest, UnFormatInconnuEstRefuseSansRienOuvrir) {
  // Near misses of the marker: one letter short, one letter too many, the wrong case, and a single
  // zero byte. Empty data is absent from the list because it is valid and opens a real
  // transaction.
  for (const QByteArray& donnees : {QByteArray("SIMULATIO"), QByteArray("SIMULATIONS"), QByteArray("simulation"),
                                    QByteArray(1, '\0')}) {
    Ptr<IInterface> transaction;
    try {
      Annexes->OuvrirDonneesAnnexes(donnees, transaction);
      // Reached only if the call did not raise; it records the failure and the loop goes on to the
      // next value.
      ADD_FAILURE() << donnees.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Le serveur a reçu des données dans un format inconnu");
    }
    // A refusal must leave no trace on either side: the caller's pointer stays null and the
    // manager has no current transaction.
    EXPECT_FALSE(transaction);
    Ptr<ITransactionBase> courante;
    Transactions->GetTransactionCourante(courante);
    EXPECT_FALSE(courante);
  }
}

TEST_F(ContexteNetBaseTest, LesDonneesAnnexesLuesSeLientALaBaseDuContexte) {
  Ptr<TGestionDonneesAnnexesBaseXi> lu = Nouveau<TGestionDonneesAnnexesBaseXi>();
  EXPECT_EQ(lu->BaseXi(), nullptr);
  // The reader's stream is empty, so the base can only come from the context, not from the bytes.
  lu->Deserialiser(Lecteur({}).get(), TFSTout::Class());
  EXPECT_EQ(lu->BaseXi(), BaseXi.get());

  // The same read with no context set has nothing to find the base in and must be refused.
  auto sansContexte = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, new TMemoryStream);
  EXPECT_THROW(lu->Deserialiser(sansContexte.get(), TFSTout::Class()), EReadError);
}

// --- serialisers ----------------------------------------------------------------------------

TEST_F(ContexteNetBaseTest, UnNumeroVoyageCommeSonIdentEtZeroCommeZero) {
  Ptr<TSerialisateurNumeroArticle> s = Nouveau<TSerialisateurNumeroArticle>(BaseXi->Salles);
  const uint32_t remplacant = NumeroRemplacant;
  // If number and ident were equal here, a serialiser that converted nothing would pass the checks
  // below.
  ASSERT_NE(BaseXi->Salles->IdentDepuisNumero(remplacant), remplacant);
  // Zero stands for no article, 1 is a room untouched since its creation, and the last is the room
  // created after the deletion.
  for (uint32_t numero : {0u, 1u, remplacant}) {
    TMemoryStream* flux;
    auto f = Ecrivain(flux);
    EXPECT_EQ(s->EcrireValeur(f.get(), &numero), 4);
    // Zero is never looked up; it is expected on the wire as four zero bytes.
    const uint32_t ident = numero ? BaseXi->Salles->IdentDepuisNumero(numero) : 0;
    EXPECT_EQ(Octets(flux), QByteArray(reinterpret_cast<const char*>(&ident), 4));
    // Seeded with a value that none of the cases uses, so a read that leaves the target untouched
    // fails the comparison.
    uint32_t relu = 99;
    s->LireValeur(Lecteur(Octets(flux)).get(), &relu);
    EXPECT_EQ(relu, numero);
  }
  // The fixture creates only six rooms in all, so no article has number 40.
  uint32_t absent = 40;
  TMemoryStream* flux;
  EXPECT_THROW(s->EcrireValeur(Ecrivain(flux).get(), &absent), EExceptionArticleInexistant);
  uint32_t relu = 7;
  // The low byte comes first: 0xE7 + 3 * 256 = 231 + 768 = 999.
  const QByteArray identInconnu("\xE7\x03\x00\x00", 4);  // ident 999: no room
  EXPECT_THROW(s->LireValeur(Lecteur(identInconnu).get(), &relu), EExceptionArticleInexistant);
}

// Arrays of numbers (open and dynamic) convert their run at once under the
// binary formatter: the same bytes as one ident per element, read back to
// the numbers; a number without record writes nothing of the run, an
// unknown ident is refused. Under a formatter that frames each value (sizes
// before values) the elements keep their own calls, and their own form.
TEST_F(ContexteNetBaseTest, UnTableauDeNumerosVoyageCommeLesIdentsDeSesElements) {
  const Ptr<ISerialisateurParametre> elements = Nouveau<TSerialisateurNumeroArticle>(BaseXi->Salles);
  Ptr<TSerialisateurParametreTableauOuvert> ouvert = Nouveau<TSerialisateurParametreTableauOuvert>(elements);
  Ptr<TSerialisateurParametreTableauDynamique> dynamique =
      Nouveau<TSerialisateurParametreTableauDynamique>(TypeInfo<TCardinalDynArray>(), elements);
  // Mixes the replaced room, ordinary rooms and a zero in the middle, so a run converted in one go
  // must handle each element by its own rule.
  const TCardinalDynArray numeros{NumeroRemplacant, 1, 0, 4};
  // Builds the expected bytes of one cardinal. With ATaille the value is preceded by its size, so
  // 3 gives 04 00 00 00 03 00 00 00 instead of 03 00 00 00.
  auto octetsCardinal = [](uint32_t AValeur, bool ATaille) {
    QByteArray o;
    if (ATaille) o.append("\x04\x00\x00\x00", 4);
    return o.append(reinterpret_cast<const char*>(&AValeur), 4);
  };
  for (const bool taille : {false, true}) {
    SCOPED_TRACE(taille);
    // The return type is spelled out because the two branches return holders of different
    // formatter classes, which a lambda cannot deduce to one type.
    auto ecrivain = [&](TMemoryStream*& AFlux) -> Detenu<TBinaryFormatter> {
      if (!taille) return Ecrivain(AFlux);
      AFlux = new TMemoryStream;
      auto f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, true, AFlux);
      f->SetContexteSerialisation(Base->ContexteSerialisation());
      return f;
    };
    auto lecteur = [&](const QByteArray& AOctets) -> Detenu<TBinaryFormatter> {
      if (!taille) return Lecteur(AOctets);
      auto f = NouveauDetenu<TBinaryFormatterWithSize>(
          TypeEncodageFormateur::UTF8, true, new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end())));
      f->SetContexteSerialisation(Base->ContexteSerialisation());
      return f;
    };
    QByteArray idents;
    for (const uint32_t n : numeros) idents += octetsCardinal(n ? BaseXi->Salles->IdentDepuisNumero(n) : 0, taille);

    // Open: the last element's place, then the idents.
    TMemoryStream* flux;
    auto f = ecrivain(flux);
    // Only a pointer and a count over the elements of numeros, which must therefore outlive the
    // write.
    const TypeTableauOuvert valeur{numeros.data(), numeros.size()};
    ouvert->EcrireValeur(f.get(), &valeur);
    // Four elements give 3 as the place of the last one. Both sides are compared in hexadecimal so
    // that a failure prints readable bytes.
    EXPECT_EQ(Octets(flux).toHex(), (octetsCardinal(3, taille) + idents).toHex());
    TConteneurParametre* conteneur = ouvert->CreerConteneur(QStringLiteral("ATableau"));
    ouvert->FormateurVersConteneur(conteneur, lecteur(Octets(flux)).get(), false);
    // The values read are reached through the container, so they are compared before
    // DetruireConteneur releases it.
    const auto* lu = static_cast<const TypeTableauOuvert*>(conteneur->AdresseValeur());
    const auto* debut = static_cast<const uint32_t*>(lu->PtrValeurs);
    EXPECT_EQ(TCardinalDynArray(debut, debut + lu->Nombre), numeros);
    ouvert->DetruireConteneur(conteneur, true);

    // Dynamic: the count, then the idents.
    f = ecrivain(flux);
    dynamique->EcrireValeur(f.get(), &numeros);
    EXPECT_EQ(Octets(flux).toHex(), (octetsCardinal(4, taille) + idents).toHex());
    TCardinalDynArray relus;
    dynamique->LireValeur(lecteur(Octets(flux)).get(), &relus);
    EXPECT_EQ(relus, numeros);

    // A number without record, then an ident without room.
    const TCardinalDynArray avecAbsent{1, 40, 4};
    f = ecrivain(flux);
    EXPECT_THROW(dynamique->EcrireValeur(f.get(), &avecAbsent), EExceptionArticleInexistant);
    // Checked only for the plain form, where the run is converted as a whole. With sizes each
    // element makes its own call, so the elements before the refused one may already be in the
    // stream.
    if (!taille) EXPECT_EQ(Octets(flux), octetsCardinal(3, false));  // the count alone
    // A count of 2, a valid ident, then an unknown one: the refusal has to come from the second
    // element.
    const QByteArray inconnu = octetsCardinal(2, taille) + octetsCardinal(1, taille) + octetsCardinal(999, taille);
    EXPECT_THROW(dynamique->LireValeur(lecteur(inconnu).get(), &relus), EExceptionArticleInexistant);
  }
}

TEST_F(ContexteNetBaseTest, NumeroEtGenreSelonLaTableDuGenre) {
  // Tables [rooms, none]: a kind without table sends the number itself, and
  // so does a kind beyond the list (it comes from the peer).
  Ptr<TSerialisateurNumeroEtGenreArticle> s =
      Nouveau<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{BaseXi->Salles, nullptr});
  const uint32_t n = NumeroRemplacant;
  // Keeps only the low byte of the ident. The expected bytes below add three zero bytes after it,
  // which holds as long as the idents of this small base stay below 256.
  const char ident = char(BaseXi->Salles->IdentDepuisNumero(n));
  ASSERT_NE(uint32_t(ident), n);
  struct Cas {
    TValeurNumeroEtGenre Valeur;
    QByteArray Octets;
  };
  // Each form is one byte of kind followed by four bytes of number, low byte first. Kind 0 has a
  // table, so n goes as its ident; kind 1 has a null table and kinds 2 and 255 lie past the
  // two-entry list, so 5 and 7 go unchanged. A zero number stays zero even for a kind with a
  // table.
  const Cas cas[] = {
      {{n, 0}, QByteArray("\x00", 1) + QByteArray(1, ident) + QByteArray(3, '\0')},
      {{5, 1}, QByteArray("\x01\x05\x00\x00\x00", 5)},
      {{5, 2}, QByteArray("\x02\x05\x00\x00\x00", 5)},
      {{7, 255}, QByteArray("\xFF\x07\x00\x00\x00", 5)},
      {{0, 0}, QByteArray(5, '\0')},
  };
  for (const Cas& c : cas) {
    TMemoryStream* flux;
    auto f = Ecrivain(flux);
    EXPECT_EQ(s->EcrireValeur(f.get(), &c.Valeur), 5);
    EXPECT_EQ(Octets(flux).toHex(), c.Octets.toHex());
    // Both fields start at 99, a value no case expects, so each must really be read.
    TValeurNumeroEtGenre relu{99, 99};
    EXPECT_EQ(s->LireValeur(Lecteur(c.Octets).get(), &relu), 5);
    EXPECT_EQ(relu.Numero, c.Valeur.Numero);
    EXPECT_EQ(relu.Genre, c.Valeur.Genre);
  }
  // Kind 0 with a number without record writes nothing.
  TValeurNumeroEtGenre absent{40, 0};
  TMemoryStream* flux;
  auto f = Ecrivain(flux);
  EXPECT_THROW(s->EcrireValeur(f.get(), &absent), EExceptionArticleInexistant);
  // Not even the kind byte may be in the stream: the ident has to be found before anything is
  // written.
  EXPECT_EQ(flux->Size(), 0);
}

TEST_F(ContexteNetBaseTest, UnArticleEntierPasseParLeDescripteurDeSaTable) {
  Ptr<TSerialisateurArticle> s = Nouveau<TSerialisateurArticle>(BaseXi->Salles);
  // Descriptions carry the row's 32-bit size (Ident, Nom, Capacite: 4 bytes
  // each); values are C++ rows.
  EXPECT_EQ(s->TailleMemoire(), 12);
  // The two sizes answer different questions: 12 is the size announced in descriptions, while
  // sizeof is what one value takes in this process. Mixing them up would make buffers or
  // descriptions wrong.
  EXPECT_EQ(s->TailleValeur(), int32_t(sizeof(TypeSalle)));
  EXPECT_EQ(s->NetXi(), Base->GetNetDonneeParNom("Salles"));
  // Two containers, so that what is read back cannot be confused with the row that was written.
  TConteneurParametre* source = s->CreerConteneur("salle");
  TConteneurParametre* cible = s->CreerConteneur("copie");
  *static_cast<TypeSalle*>(source->AdresseValeur()) = TypeSalle{12, QStringLiteral("Amphi Nord"), 300};
  TMemoryStream* flux;
  auto f = Ecrivain(flux);
  s->EcrireValeur(f.get(), source->AdresseValeur());
  s->LireValeur(Lecteur(Octets(flux)).get(), cible->AdresseValeur());
  // A reference into the container's storage, not a copy: the reset and the copy below show
  // through it, and it must not be used once cible is destroyed.
  const auto& relue = *static_cast<const TypeSalle*>(cible->AdresseValeur());
  EXPECT_EQ(relue.Ident, 12u);
  EXPECT_EQ(relue.Nom, "Amphi Nord");
  EXPECT_EQ(relue.Capacite, 300);
  s->ReinitialiserMemoire(cible->AdresseValeur(), true);
  EXPECT_TRUE(relue.Nom.isEmpty());
  // The target was just emptied, so the name can only come back through this copy.
  s->CopierMemoire(source->AdresseValeur(), cible->AdresseValeur(), false);
  EXPECT_EQ(relue.Nom, "Amphi Nord");

  // A record the descriptor cannot convert raises, and writes nothing usable.
  static_cast<essai::TNetXiSalles*>(s->NetXi())->NomsSansConversion << "Amphi Nord";
  // The source still holds the row that went through earlier; only the list of refused names has
  // changed, so the failure comes from the conversion.
  EXPECT_THROW(s->EcrireValeur(Ecrivain(flux).get(), source->AdresseValeur()), Exception);
  // The serialiser that created a container also destroys it.
  s->DetruireConteneur(source, true);
  s->DetruireConteneur(cible, true);
}

TEST_F(ContexteNetBaseTest, LesDescriptionsDesSerialiseursSeRelisentParLeContexte) {
  TMemoryStream* flux;
  auto f = Ecrivain(flux);
  // Three descriptions are written one after the other into the same stream, with nothing between
  // them. The reads below must follow the same order, and each must consume exactly its own bytes
  // or the next one starts in the wrong place.
  Nouveau<TSerialisateurArticle>(BaseXi->Amphis)->Serialiser(f.get(), TFSTout::Class());
  Nouveau<TSerialisateurNumeroArticle>(BaseXi->Salles)->Serialiser(f.get(), TFSTout::Class());
  Nouveau<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{nullptr, BaseXi->Amphis})
      ->Serialiser(f.get(), TFSTout::Class());

  auto l = Lecteur(Octets(flux));
  // Made without a table, so the tables found afterwards come from the stream and the context.
  Ptr<TSerialisateurArticle> article = Nouveau<TSerialisateurArticle>();
  Ptr<TSerialisateurNumeroArticle> numero = Nouveau<TSerialisateurNumeroArticle>();
  Ptr<TSerialisateurNumeroEtGenreArticle> genre = Nouveau<TSerialisateurNumeroEtGenreArticle>();
  article->Deserialiser(l.get(), TFSTout::Class());
  numero->Deserialiser(l.get(), TFSTout::Class());
  genre->Deserialiser(l.get(), TFSTout::Class());
  EXPECT_EQ(article->Table(), BaseXi->Amphis);
  EXPECT_EQ(article->NetXi(), Base->GetNetDonneeParNom("Amphis"));
  EXPECT_EQ(article->TailleMemoire(), 12);
  EXPECT_EQ(numero->Table(), BaseXi->Salles);
  // The null entry must keep its place: the position in the list is the kind, and dropping it
  // would move Amphis from kind 1 to kind 0.
  EXPECT_EQ(genre->Tables(), (std::vector<TXiClientServeur_*>{nullptr, BaseXi->Amphis}));
}

TEST_F(ContexteNetBaseTest, UneDescriptionIllisibleLaisseLeSerialiseurCommeIlEtait) {
  struct Cas {
    const char* Nom;
    QByteArray Octets;
  };
  // Encodes a name with the real formatter, so the malformed descriptions below differ from valid
  // ones only in what each case intends.
  auto chaine = [](const QString& s) {
    TMemoryStream* flux = new TMemoryStream;
    auto f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    f->EcrireString(s);
    return Octets(flux);
  };
  const QByteArray compte1("\x01\x00\x00\x00", 4);
  // "NetBase" resolves in the context but is no table descriptor. Four 0xFF bytes read as -1, and
  // 01 01 00 00 reads as 1 + 256 = 257 entries, more than a one-byte kind can index. The last case
  // announces one name and then ends.
  const Cas cas[] = {
      {"nom inconnu", compte1 + chaine("Inconnu")},
      {"pas un descripteur", compte1 + chaine("NetBase")},
      {"compte négatif", QByteArray("\xFF\xFF\xFF\xFF", 4)},
      {"compte démesuré", QByteArray("\x01\x01\x00\x00", 4)},
      {"tronqué", compte1},
  };
  Ptr<TSerialisateurNumeroEtGenreArticle> genre =
      Nouveau<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{BaseXi->Salles});
  for (const Cas& c : cas) {
    EXPECT_THROW(genre->Deserialiser(Lecteur(c.Octets).get(), TFSTout::Class()), Exception) << c.Nom;
    // The same serialiser goes through every case, so its list must survive each failed read, not
    // just the first.
    EXPECT_EQ(genre->Tables(), std::vector<TXiClientServeur_*>{BaseXi->Salles}) << c.Nom;
  }
  Ptr<TSerialisateurNumeroArticle> numero = Nouveau<TSerialisateurNumeroArticle>(BaseXi->Salles);
  // The name is known to the context, so the lookup succeeds; it is the type of the object found
  // that is refused, hence a cast error.
  EXPECT_THROW(numero->Deserialiser(Lecteur(chaine("BaseXi")).get(), TFSTout::Class()), EInvalidCast);
  EXPECT_EQ(numero->Table(), BaseXi->Salles);
  // A record size that is not the table's cannot describe its values.
  Ptr<TSerialisateurArticle> article = Nouveau<TSerialisateurArticle>(BaseXi->Salles);
  // Announces a record size of 1 where the table's is 12. The name that follows is valid, so the
  // size alone causes the refusal.
  const QByteArray taille = QByteArray("\x01\x00\x00\x00", 4);
  EXPECT_THROW(article->Deserialiser(Lecteur(taille + chaine("Amphis")).get(), TFSTout::Class()), EReadError);
  EXPECT_EQ(article->Table(), BaseXi->Salles);
  EXPECT_EQ(article->TailleMemoire(), 12);
}

TEST_F(ContexteNetBaseTest, UnParametreDUneDescriptionSeLieAUneTableParSonNom) {
  // The declarations refer to one another by pointer; static storage keeps the arrays valid for as
  // long as anything uses them.
  static constexpr TDeclarationParametre parametres[] = {{"ANumero", {}, &TypeInfo<uint32_t>},
                                                         {"ASalle", {TypeDrapeauParametre::pfConst}, &TypeInfo<TypeSalle>}};
  static constexpr TDeclarationMethode methodes[] = {{"Modifier", nullptr, parametres, 2}};
  const TDeclarationInterface declaration{TGUID{1, 2, 3, {4}}, "IServiceSalles", nullptr, methodes, 1};
  Ptr<TInfoServiceInvocableAuto> description = Nouveau<TInfoServiceInvocableAuto>(&declaration);
  // The method is named in lower case here and as "Modifier" below; both must reach the same
  // method.
  SetSerialisateurNumeroArticle(description.get(), "modifier", "ANumero", BaseXi->Salles);
  SetSerialisateurArticle(description.get(), "Modifier", "ASalle", BaseXi->Salles);
  TInfoMethodeServiceInvocable* m = description->GetInfoMethodeDeNom("Modifier");
  // The cast checks the class of the serialiser bound to the parameter as well as its presence.
  auto* numero = dynamic_cast<TSerialisateurNumeroArticle*>(m->GetInfoParametre("ANumero")->Serialisateur.get());
  auto* article = dynamic_cast<TSerialisateurArticle*>(m->GetInfoParametre("ASalle")->Serialisateur.get());
  ASSERT_NE(numero, nullptr);
  ASSERT_NE(article, nullptr);
  EXPECT_EQ(numero->Table(), BaseXi->Salles);
  EXPECT_EQ(article->Table(), BaseXi->Salles);
  EXPECT_EQ(article->TailleMemoire(), TailleType32(TypeInfo<TypeSalle>()));
  EXPECT_THROW(SetSerialisateurNumeroArticle(description.get(), "Modifier", "AAbsent", BaseXi->Salles), Exception);

  // The bound serialisers travel in the description, made again by name and bound through the context.
  TMemoryStream* flux;
  auto f = Ecrivain(flux);
  description->Serialiser(f.get(), TFSTout::Class());
  // The plain description class, built without the declaration: methods, parameters and
  // serialisers must all come from the stream.
  Ptr<TInfoServiceInvocable> relue = Nouveau<TInfoServiceInvocable>();
  relue->Deserialiser(Lecteur(Octets(flux)).get(), TFSTout::Class());
  TInfoMethodeServiceInvocable* r = relue->GetInfoMethodeDeNom("Modifier");
  auto* numeroRelu = dynamic_cast<TSerialisateurNumeroArticle*>(r->GetInfoParametre("ANumero")->Serialisateur.get());
  auto* articleRelu = dynamic_cast<TSerialisateurArticle*>(r->GetInfoParametre("ASalle")->Serialisateur.get());
  ASSERT_NE(numeroRelu, nullptr);
  ASSERT_NE(articleRelu, nullptr);
  // The same table pointer as at the start, because the reader's context belongs to the same base.
  EXPECT_EQ(numeroRelu->Table(), BaseXi->Salles);
  EXPECT_EQ(articleRelu->Table(), BaseXi->Salles);
}

TEST_F(ContexteNetBaseTest, UnNumeroLieAuGenreDUnAutreParametrePasseParLaTrame) {
  static constexpr TDeclarationParametre parametres[] = {{"AGenre", {}, &TypeInfo<uint8_t>},
                                                         {"ANumero", {}, &TypeInfo<uint32_t>}};
  static constexpr TDeclarationMethode methodes[] = {{"Designer", nullptr, parametres, 2}};
  const TDeclarationInterface declaration{TGUID{1, 2, 3, {5}}, "IServiceGenres", nullptr, methodes, 1};
  Ptr<TInfoServiceInvocableAuto> description = Nouveau<TInfoServiceInvocableAuto>(&declaration);
  // ANumero is bound to AGenre: the value of that other parameter selects the table in the list,
  // so kind 0 means rooms and kind 1 means no conversion.
  SetSerialisateurNumeroEtGenreArticle(description.get(), "Designer", "ANumero", "AGenre", {BaseXi->Salles, nullptr});
  // An unknown kind parameter is refused. The binding made just before must survive this, which
  // the cast check below confirms.
  EXPECT_THROW(SetSerialisateurNumeroEtGenreArticle(description.get(), "Designer", "ANumero", "AAbsent", {}), Exception);
  TInfoMethodeServiceInvocable* methode = description->GetInfoMethodeDeNom("Designer");
  const TInfoParametreServiceInvocable* p = methode->GetInfoParametre("ANumero");
  // The number of slots the method needs; it sizes the frame built for each case.
  const int32_t emplacements = methode->NombreEmplacementsTrame();
  ASSERT_NE(dynamic_cast<TSerialisateurNumeroEtGenreArticle*>(p->Serialisateur.get()), nullptr);

  // The calling side's steps for one parameter: the kind from its own slot,
  // the number from its 4-byte slot, then the wire form (kind, ident).
  const uint32_t n = NumeroRemplacant;
  const char ident = char(BaseXi->Salles->IdentDepuisNumero(n));
  struct Cas {
    uint8_t Genre;
    uint32_t Numero;
    QByteArray Octets;
  };
  const Cas cas[] = {{0, n, QByteArray("\x00", 1) + QByteArray(1, ident) + QByteArray(3, '\0')},
                     {1, 5, QByteArray("\x01\x05\x00\x00\x00", 5)}};
  for (const Cas& c : cas) {
    // The frame refers to these locals by address, so they must live until the last step that
    // reads the frame.
    uint8_t genre = c.Genre;
    uint32_t numero = c.Numero;
    std::vector<void*> trame(std::size_t(emplacements), nullptr);
    methode->GetInfoParametre("AGenre")->SetAdresseValeurSurPile(trame.data(), &genre);
    p->SetAdresseValeurSurPile(trame.data(), &numero);
    TConteneurParametre* conteneur = p->CreerConteneurEx();
    // Brings the kind into the container from the other parameter's slot. It has to happen before
    // the container is written, since the kind decides how the number is converted.
    p->LireAutresParametresSurPileEx(trame.data(), emplacements, conteneur);
    // Copies the number itself from its own slot; container and slot do not have the same layout,
    // which is why the parameter's own copy method is used.
    p->CopierMemoireEx(p->GetAdresseValeurSurPile(trame.data()), conteneur->AdresseValeur(), false);
    TMemoryStream* flux;
    auto f = Ecrivain(flux);
    p->ConteneurVersFormateurEx(conteneur, f.get(), false);
    EXPECT_EQ(Octets(flux).toHex(), c.Octets.toHex());
    p->DetruireConteneurEx(conteneur, false);

    // Back into a 4-byte slot: the number alone, the bytes after it untouched.
    TConteneurParametre* lu = p->CreerConteneurEx();
    p->FormateurVersConteneurEx(lu, Lecteur(c.Octets).get(), false);
    // Garde directly follows the four bytes of Numero. If the copy brought the kind along with the
    // number, it would spill over and change this pattern.
    struct {
      uint32_t Numero = 0;
      uint32_t Garde = 0xDEADBEEF;
    } emplacement;
    p->CopierMemoireEx(lu->AdresseValeur(), &emplacement.Numero, false);
    EXPECT_EQ(emplacement.Numero, c.Numero);
    EXPECT_EQ(emplacement.Garde, 0xDEADBEEFu);
    p->DetruireConteneurEx(lu, false);
  }
}

}  // namespace contexte_net_base_test
}  // namespace ks

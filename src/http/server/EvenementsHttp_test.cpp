// The journal manager: each event to every journal that is active and
// accepts it, in order, a journal that raises not stopping the next, and the
// event freed in every case; the body event's own copy of the body.
#include "http/server/EvenementsHttp.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "core/objects/Exception.h"
#include "http/testing/EchangeEssai.h"

namespace ks {
namespace {

// An event that counts its destructions.
class TEvenementCompteEssai : public TEvenementHttp {
  KS_CLASSE(TEvenementCompteEssai, TEvenementHttp)
 public:
  explicit TEvenementCompteEssai(TypeGenreEvenementHttp AGenre) : TEvenementHttp(AGenre) {}
  // Counting in the destructor shows the moment the event is really freed, whichever path led
  // there.
  ~TEvenementCompteEssai() override { ++Detruits; }
  // Static, so the count outlives the events and adds up across tests; a test compares it with a
  // value read beforehand rather than with 0.
  static inline int Detruits = 0;
};

// A journal named ANom that writes what it records into AOrdre.
class TJournalOrdreEssai : public TObjetInterfacable, public virtual IJournalHttp {
  KS_CLASSE(TJournalOrdreEssai, TObjetInterfacable)
  KS_INTERFACES(IJournalHttp, IActivationJournal)
 public:
  TJournalOrdreEssai(QString ANom, QStringList& AOrdre) : FNom(std::move(ANom)), FOrdre(AOrdre) {}
  bool GetActif() override { return Actif; }
  void SetActif(bool AActif) override { Actif = AActif; }
  bool AccepteEvenement(TEvenementHttp* AEvenement) override { return AEvenement->Genre() == Genre; }
  void EnregistrerEvenement(TEvenementHttp*) override {
    // The name is written before any throw, so a journal that raises still leaves its trace in the
    // list.
    FOrdre << FNom;
    // Two unlike exceptions, the program's own and a standard one: the manager has to get past
    // both.
    if (Leve == 1) throw Exception(QStringLiteral("journal plein"));
    if (Leve == 2) throw std::runtime_error("journal perdu");
  }
  bool Actif = true;
  TypeGenreEvenementHttp Genre = TypeGenreEvenementHttp::GEH_Reponse;
  int Leve = 0;

 private:
  QString FNom;
  // One list shared by the journals of a test, which is how their relative order shows; it has to
  // outlive them.
  QStringList& FOrdre;
};

TEST(GestionnaireJournauxHttp, ChaqueJournalActifQuiAccepteDansLOrdreEtLEvenementLibere) {
  QStringList ordre;
  auto a = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("a"), ordre);
  auto inactif = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("inactif"), ordre);
  auto refuse = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("refuse"), ordre);
  auto leve = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("leve"), ordre);
  auto perdu = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("perdu"), ordre);
  auto b = NouveauDetenu<TJournalOrdreEssai>(QStringLiteral("b"), ordre);
  inactif->Actif = false;
  // The event sent below is a GEH_Reponse, so this journal, though active, refuses it.
  refuse->Genre = TypeGenreEvenementHttp::GEH_EnteteRequete;
  leve->Leve = 1;
  perdu->Leve = 2;
  TGestionnaireJournauxHttp gestionnaire;
  for (auto* journal : {a.get(), inactif.get(), refuse.get(), leve.get(), perdu.get(), b.get()})
    gestionnaire.AjouterJournal(journal);
  // A null journal is not added: seven calls, six journals counted.
  gestionnaire.AjouterJournal(nullptr);
  ASSERT_EQ(gestionnaire.NombreJournaux(), 6);

  // Read just before the event is handed over, so that the checks below see only the destructions
  // of this test.
  const int detruits = TEvenementCompteEssai::Detruits;
  gestionnaire.EnregistrerPuisLibererEvenement(
      std::make_unique<TEvenementCompteEssai>(TypeGenreEvenementHttp::GEH_Reponse));
  // "inactif" is missing for its state and "refuse" for its kind. "leve" and "perdu" raised after
  // writing their names, and "b", last of the list, was still reached.
  EXPECT_EQ(ordre, (QStringList{"a", "leve", "perdu", "b"}));
  EXPECT_EQ(TEvenementCompteEssai::Detruits, detruits + 1);

  // With no journal, the event goes all the same.
  gestionnaire.Vider();
  // The list is now empty, yet the count goes up by one more: freeing the event does not depend on
  // a journal taking it.
  gestionnaire.EnregistrerPuisLibererEvenement(
      std::make_unique<TEvenementCompteEssai>(TypeGenreEvenementHttp::GEH_LogICS));
  EXPECT_EQ(TEvenementCompteEssai::Detruits, detruits + 2);
  EXPECT_NO_THROW(gestionnaire.EnregistrerPuisLibererEvenement(nullptr));
}

TEST(GestionnaireJournauxHttp, LesEvenementsDUnEchange) {
  // The body given here, "a=1&b=2", is what the body event has to return below.
  Detenu<TEchangeConnexionHttp> echange = test::EchangeEssai("POST", "/x", {}, {}, "a=1&b=2");
  const TReceptionDonneesRequeteHttp donnees(echange.get());
  EXPECT_EQ(donnees.Genre(), TypeGenreEvenementHttp::GEH_DonneesRequete);
  // The cast matters: the event returns the interface, so the exchange is compared by its
  // IConnexionHttp address.
  EXPECT_EQ(donnees.Connexion(), static_cast<IConnexionHttp*>(echange.get()));
  EXPECT_EQ(donnees.PostedDataBuffer(), QByteArray("a=1&b=2"));
  const TEnvoiReponseHttp reponse(echange.get(), QStringLiteral("X-Essai: 1"));
  EXPECT_EQ(reponse.Genre(), TypeGenreEvenementHttp::GEH_Reponse);
  EXPECT_EQ(reponse.Entete(), QStringLiteral("X-Essai: 1"));
  EXPECT_EQ(TReceptionEnteteRequeteHttp(echange.get()).Genre(), TypeGenreEvenementHttp::GEH_EnteteRequete);
}

}  // namespace
}  // namespace ks

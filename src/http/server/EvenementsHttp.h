// What the connection server tells its journals of each exchange: small
// event objects (its headers received, its body received, its response
// ready), each made for one occurrence and handed to the journal manager,
// which gives it to every registered journal that is active and accepts it,
// then frees it. A journal copies what it needs; the exchange an event names
// is the one being handled, valid while the event is dispatched.
//
// Failures: a journal that raises while recording does not stop the others,
// and the event is freed in every case.
//
// Threads: the main thread (events are made and dispatched there).
// Ownership: the manager holds its journals through their interfaces
// (journals are not self-freeing: their owner, or the table of journals,
// frees them; core/diagnostics/CustomJournal.h); it owns each event it is
// given.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/diagnostics/CustomJournal.h"
#include "core/objects/Interface.h"
#include "core/objects/Objet.h"

namespace ks {

struct IConnexionHttp;

enum class TypeGenreEvenementHttp : uint8_t {
  GEH_Activation,
  GEH_ErreurActivation,
  GEH_Desativation,
  GEH_LigneEnteteLue,
  GEH_EnteteRequete,
  GEH_DonneesRequete,
  GEH_Reponse,
  GEH_LogICS,
};

class TEvenementHttp : public TObject {
  KS_CLASSE_DECLAREE(TEvenementHttp, TObject)
 public:
  explicit TEvenementHttp(TypeGenreEvenementHttp aGenre) : FGenre(aGenre) {}
  TypeGenreEvenementHttp Genre() const { return FGenre; }

 private:
  TypeGenreEvenementHttp FGenre;
};

// An event of one exchange (not owned).
class TEvenementConnexion : public TEvenementHttp {
  KS_CLASSE_DECLAREE(TEvenementConnexion, TEvenementHttp)
 public:
  TEvenementConnexion(TypeGenreEvenementHttp aGenre, IConnexionHttp* aConnexion)
      : TEvenementHttp(aGenre), FConnexion(aConnexion) {}
  IConnexionHttp* Connexion() const { return FConnexion; }

 private:
  IConnexionHttp* FConnexion;
};

// The request's headers have arrived.
class TReceptionEnteteRequeteHttp : public TEvenementConnexion {
  KS_CLASSE_DECLAREE(TReceptionEnteteRequeteHttp, TEvenementConnexion)
 public:
  explicit TReceptionEnteteRequeteHttp(IConnexionHttp* aConnexion)
      : TEvenementConnexion(TypeGenreEvenementHttp::GEH_EnteteRequete, aConnexion) {}
};

// A POST body has arrived; the event holds a copy of it.
class TReceptionDonneesRequeteHttp : public TEvenementConnexion {
  KS_CLASSE_DECLAREE(TReceptionDonneesRequeteHttp, TEvenementConnexion)
 public:
  explicit TReceptionDonneesRequeteHttp(IConnexionHttp* aConnexion);
  const QByteArray& PostedDataBuffer() const { return FPostedDataBuffer; }

 private:
  QByteArray FPostedDataBuffer;
};

// The response is ready; aEntete, a header text given by the caller (empty
// from the connection server).
class TEnvoiReponseHttp : public TEvenementConnexion {
  KS_CLASSE_DECLAREE(TEnvoiReponseHttp, TEvenementConnexion)
 public:
  TEnvoiReponseHttp(IConnexionHttp* aConnexion, const QString& aEntete)
      : TEvenementConnexion(TypeGenreEvenementHttp::GEH_Reponse, aConnexion), FEntete(aEntete) {}
  const QString& Entete() const { return FEntete; }

 private:
  QString FEntete;
};

// A journal of the HTTP server's events.
struct IJournalHttp : virtual IActivationJournal {
  KS_INTERFACE(IJournalHttp, "{64A374E5-E620-4B6B-B958-8AFAE98E29A1}")
  // Whether it records events of that kind.
  virtual bool AccepteEvenement(TEvenementHttp* aEvenement) = 0;
  virtual void EnregistrerEvenement(TEvenementHttp* aEvenement) = 0;

 protected:
  ~IJournalHttp() = default;
};

class TGestionnaireJournauxHttp : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireJournauxHttp, TObject)
 public:
  TGestionnaireJournauxHttp();
  ~TGestionnaireJournauxHttp() override;
  TGestionnaireJournauxHttp(const TGestionnaireJournauxHttp&) = delete;
  TGestionnaireJournauxHttp& operator=(const TGestionnaireJournauxHttp&) = delete;

  // Appends aJournal (nil: nothing).
  void AjouterJournal(IJournalHttp* aJournal);
  void Vider();
  int32_t NombreJournaux() const { return int32_t(FJournaux.size()); }

  // Gives aEvenement, in registration order, to each journal that is active
  // and accepts it (what a journal raises is ignored), then frees it.
  void EnregistrerPuisLibererEvenement(std::unique_ptr<TEvenementHttp> aEvenement);

 private:
  std::vector<Ptr<IJournalHttp>> FJournaux;
};

}  // namespace ks

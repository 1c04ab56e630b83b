// The objects that live beside a planning base in the data server, made by
// the base instanciator the program registers in the list of open bases.
//
// TCustomInstanciateurBaseKS answers what every planning base asks of its
// instanciator: the product's formatter list, the base file with the
// planning's parameter section (TNetFichierParametresKS), and the planning's
// corrections after a read.
//
// TInstanciateurBaseServeur builds the couple of a rank (Instancier), in
// this order:
//   1. the planning base TBaseXiKS (the rank, the connected-user holder
//      registered under IGestionUtilisateurConnecte, the parameter maker);
//   2. the persisted base TNetBaseClientServeurKS (the rank as its
//      all-rights value, the application's multicast manager), its
//      commands recorded (the second switch of IControleBase on), the
//      commands of its commits sent to the clients through party 1
//      (TNotifiantCommandesModificationsCommTcp, client-kind mask 129), and
//      the base's events with them (DeclarerNotificationsBaseKS: the
//      occupation cache's, the interface texts' and the grid labels'
//      notifications);
//   3. the course-operation journal (over the exclusive-use state registered
//      under IConsultationEtatModeExclusif) and the last-operation tracker;
//   4. the teaching-service sessions, the teachers' sessions cache, the
//      links cache and the computed headcounts, the three caches that follow
//      the base's transactions declared to the persisted base in their order;
//   5. the synchronisation of the users administered from the base;
//   6. the provider of its external files' downloads in pieces
//      (network/flux/FichiersExternes.h), following the closed connections
//      of the data server registered under IServeur.
// Each object attaches itself to the base and lives as long as it. Every
// base gets the server's lock-result handler
// (model/serveur/ResultatVerrouillageFichier.h). Objects of the graph that
// the server does not have yet (debug collector, compaction, skeleton
// manager) join here as they land.
//
// Then the services: a base of rank 0 (the displayed base) gets the
// server's proxy list (TProxiesServicesLocauxServeurKS: every service of the
// creation table, the external-file services, the call envelope, the proxy
// management), is published to
// party 1 of the registered interlocutor manager (its list and its
// serialisation context), feeds the recent bases registered under
// IGestionDernieresBasesOuvertes (model/serveur/DernieresBasesOuvertes.h: its
// file added at each read and save under a new name), and gets its automatic tasks
// (services/taches/TachesAutoKS.h: backups, archives, compaction, the
// closing of weeks and grading periods, following the data server
// registered under IServeur), and follows the server-wide exclusive-use mode
// on the application's manager (ModeExclusifBasePubliee.h). Any other rank is an auxiliary base (a copy
// read for a backup, an archive, an inspection): plain local proxies
// (TProxiesServicesLocauxKS), nothing published, and, granting every right,
// never published after a read either; and no automatic task: a copy read
// from an archive or a backup must never write backups of itself over the
// served base's ring, nor be compacted or have its weeks closed while it is
// inspected. Publishing a second base raises "Impossible de publier deux
// bases" and leaves the first one published; the couple being made is freed
// then, and the list stays as it was.
//
// The base file opens in exclusive read-write mode; the work session is
// marked only while the data server is not serving the base (its changes go
// to the clients as commands then); the verifier is the planning's, made
// inactive, default options 4.
//
// Threads: main thread only. Ownership: self-freeing (the list of open bases
// holds it); the application's manager and the parameter maker outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/donnees/NetDonnee.h"
#include "database/netbase/NetBase.h"

namespace ks {

class TBaseXiKS;
class TNetBaseClientServeurKS;
struct IFabriqueParametresKS;

class TCustomInstanciateurBaseKS : public TCustomInstanciateurBase {
  KS_CLASSE_DECLAREE(TCustomInstanciateurBaseKS, TCustomInstanciateurBase)
 public:
  using TCustomInstanciateurBase::TCustomInstanciateurBase;

  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override;
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase,
                                           TGestionnaireInvocateursMultiples* AGestionnaireApplication) override;
  Ptr<IListePatcheursNetBase> CreerListePatcheurs() override;
};

// A work session that is never marked.
class TSupSessionDeTravail : public TNetSessionDeTravail {
  KS_CLASSE_DECLAREE(TSupSessionDeTravail, TNetSessionDeTravail)
 public:
  using TNetSessionDeTravail::TNetSessionDeTravail;
  bool EstActive() override { return false; }
};

// The server's work session: marked only while the data server is not
// serving its base (the first switch of AControleBase off).
class TSupSessionDeTravailServeur : public TSupSessionDeTravail {
  KS_CLASSE_DECLAREE(TSupSessionDeTravailServeur, TSupSessionDeTravail)
 public:
  // AControleBase: the base's, not counted (the session lives with the base).
  TSupSessionDeTravailServeur(TGestionnaireInvocateursMultiples* AInvocateurs, IInterface* AProprietaire,
                              IControleBase* AControleBase)
      : TSupSessionDeTravail(AInvocateurs, AProprietaire), FControleBase(AControleBase) {}
  bool EstActive() override { return !FControleBase || !FControleBase->GetServeurActif(); }

 private:
  IControleBase* FControleBase;
};

class TInstanciateurBaseServeur : public TCustomInstanciateurBaseKS {
  KS_CLASSE_DECLAREE(TInstanciateurBaseServeur, TCustomInstanciateurBaseKS)
 public:
  // AGestionnaireApplication: the application's multicast manager;
  // AFabriqueParametres: the maker of the bases' parameter sets (nil: the
  // product's, TFabriqueParametresKS). Publishing gives the proxy lists.
  TInstanciateurBaseServeur(TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                            IFabriqueParametresKS* AFabriqueParametres = nullptr);
  // Out of line: the parameter maker is only declared here.
  ~TInstanciateurBaseServeur() override;

  // The couple of ARang (see the header).
  void Instancier(int32_t ARang, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override;
  // Party 1 of the interlocutor manager registered (nil without one).
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override;
  // Exclusive read-write.
  std::vector<TypeModeOuvertureFichier> ModesOuverture() override;
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase* AControleBase) override;
  Detenu<TVerificateurBase> CreerVerificateur(TBaseXi* ABaseXi) override;

  // An auxiliary base: any rank but the displayed base's (0).
  static bool EstRangAuxiliaire(int32_t ARang) { return ARang != 0; }

 protected:
  // The persisted base of a new couple (a test gives one whose stored
  // tables are all described).
  virtual Detenu<TNetBaseClientServeurKS> CreerNetBaseKS(int32_t ARang, TBaseXiKS* ABaseXiKS);

 private:
  // The objects beside the base (steps 3 to 6 of the header).
  void CreerCompagnons(TBaseXiKS& ABaseXiKS, TNetBaseClientServeurKS& ANetBase);

  TGestionnaireInvocateursMultiples* FGestionnaireApplication;
  Ptr<IFabriqueParametresKS> FFabriqueParametres;
};

}  // namespace ks

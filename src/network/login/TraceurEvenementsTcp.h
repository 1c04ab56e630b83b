// The data server's TCP connection trace: a daily text journal
// (core/diagnostics/JournalPeriodique.h, named "EvenementsTcp", timestamps,
// activation traced, 100 MiB of files at most) of the connections of the
// data server object and of its clients' login steps, which the
// administrator switches on and off. It starts on, unless the store's
// "Journaux"/"TracesConnexionsTCP" says off; each switch is saved at once.
//
// Lines (only while the trace is on; the login steps only for the data
// server's clients, never for this program's own login):
//   connections       "[00-00]" list made, "[00-01]" list ended, "[00-02]"
//                     connection opened with its address and the number of
//                     connections now, "[00-03]" closed with the number now;
//   identification    "[01-00]" success, "[01-01]" failure with the result's
//                     text; results 3, 8 and 10 or more write nothing;
//   authentication    "[02-00]" / "[02-01]", the same;
//   login             "[03-00]" success with the user's kind and the granted
//                     status, "[03-01]" failure (results 1 to 9);
//   logout            "[04-00]".
// A connection is "#ident (@address)", "#ident (@??.??.??.??)" once the
// server no longer knows it.
//
// A user is named by the user's ident (the row number of the users base),
// with the extended user's ident in parentheses when there is one; never by
// login or password: clear logins do not reach a trace.
//
// The journal is also a statistics provider ("EvenementsTcp": its file of
// yesterday, which the web console's statistics copy), filed in the list of
// providers given at the making and taken out again by Detacher.
//
// Threads: the main thread. Ownership: counted; owns its journal; the server
// object, the login events' manager and the list of providers are borrowed
// and must outlive the tracer or be given back with Detacher.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ObjetInterfacable.h"
#include "network/clientserveur/TraceEvenementsTcp.h"

namespace ks {

class TGestionnaireInvocateursMultiples;
class TJournalHttpPeriodiqueSimpleStats;
class TQsServeur;
struct IListeFournisseurLogStatistiques;
struct IPersistanceParametresApplicatif;
struct TypeAnnulationLogin;
struct TypeChangementsClientsConnectes;
struct TypeReponseAuthentificationLogin;
struct TypeReponseIdentificationLogin;
struct TypeReponseLogin;

class TTraceurEvenementsTcp : public TObjetInterfacable, public virtual ITraceurEvenementsTcp {
  KS_CLASSE_DECLAREE(TTraceurEvenementsTcp, TObjetInterfacable)
  KS_INTERFACES(ITraceurEvenementsTcp)
 public:
  // The trace of AServeur's connections in ADossier (the program's data
  // folder, "Journaux/Communication"), the login events heard on
  // AEvenementsLogin (nil: none), the switch kept in APersistance (nil: not
  // kept); its journal filed in AListeFournisseurs (nil: none) as a
  // statistics provider.
  TTraceurEvenementsTcp(TQsServeur* AServeur, IPersistanceParametresApplicatif* APersistance, const QString& ADossier,
                        TGestionnaireInvocateursMultiples* AEvenementsLogin,
                        IListeFournisseurLogStatistiques* AListeFournisseurs = nullptr);
  ~TTraceurEvenementsTcp() override;

  bool EstActif() override;
  void Activer() override;
  void Desactiver() override;
  void Tracer(const QString& ALigne) override;
  void TracerSiActif(const QString& ALigne) override;

  // Unsubscribes from the server and the login events, takes the journal
  // out of the list of providers.
  void Detacher();
  TJournalHttpPeriodiqueSimpleStats& Journal() { return *FJournal; }

  // The events it follows (public for the tests).
  void SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement);
  void SurReponseIdentification(const TypeReponseIdentificationLogin& AReponse);
  void SurReponseAuthentification(const TypeReponseAuthentificationLogin& AReponse);
  void SurReponseLogin(const TypeReponseLogin& AReponse);
  void SurAnnulationLogin(const TypeAnnulationLogin& AAnnulation);

 protected:
  void Destroy() override;

 private:
  void Abonner(bool AAbonner);
  void Charger();
  void Enregistrer();
  void Changer(bool AActif);
  QString TexteConnexion(int32_t AIdentConnexion);
  int32_t NombreConnexions();

  TQsServeur* FServeur;
  TGestionnaireInvocateursMultiples* FEvenementsLogin;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
  Detenu<TJournalHttpPeriodiqueSimpleStats> FJournal;
  IListeFournisseurLogStatistiques* FListeFournisseurs;
};

}  // namespace ks

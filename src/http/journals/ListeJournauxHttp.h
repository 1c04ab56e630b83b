// The named list of journals the consultation page administers, in name
// order, and the switch of each journal kept in the application's settings.
//
// A journal listed with a save node takes its saved state at once: in the
// store's document, the element of that name under the root, its child
// "ACTIF" read as an integer; positive switches the journal on, anything
// else (0, no "ACTIF", no element, not a number) off. Ecrire recreates that
// element empty, gives it the child "ACTIF" holding "1" when the journal is
// on, "0" otherwise, and saves the store. A journal without a save node, or a
// list without a store, keeps nothing.
//
// What survives a crash is the store's business: it writes its file whole.
//
// Threads: the main thread. Ownership: owns its records; holds the journals
// and the store through their interfaces (journals are not self-freeing).
#pragma once

#include <QString>
#include <vector>

#include "core/diagnostics/CustomJournal.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TAssociationStringObject;
struct IPersistanceParametresApplicatif;

class TListeJournauxHttp : public TObject {
  KS_CLASSE_DECLAREE(TListeJournauxHttp, TObject)
 public:
  using TypeListeAdminJournalHttp = std::vector<Ptr<IAdministrationJournal>>;

  // What the list keeps of a journal.
  class TInfoJournal : public TObject {
    KS_CLASSE(TInfoJournal, TObject)
   public:
    Ptr<IAdministrationJournal> Journal;
    QString NomNoeudSauvegarde;  // the settings' element of its state; empty: none
  };

  // APersistance: the store of the switches (nil: none kept).
  explicit TListeJournauxHttp(IPersistanceParametresApplicatif* APersistance);
  ~TListeJournauxHttp() override;
  TListeJournauxHttp(const TListeJournauxHttp&) = delete;
  TListeJournauxHttp& operator=(const TListeJournauxHttp&) = delete;

  // Lists aJournal under its name (ignored when that name is listed, or for
  // nil); with a save node, applies its saved state (Lire).
  void AjouterJournal(IAdministrationJournal* aJournal, const QString& ANomNoeudSauvegarde);
  // The journal of that name; nil when none.
  IAdministrationJournal* GetJournal(const QString& ANom);
  // Every listed journal, in name order.
  TypeListeAdminJournalHttp GetListeJournaux();
  // The saved state of the journal ANom applied to it.
  void Lire(const QString& ANom);
  // The state of the journal ANom saved.
  void Ecrire(const QString& ANom);
  // AActif saved under the element ANomNoeudSauvegarde of APersistance.
  static void Ecrire(IPersistanceParametresApplicatif* APersistance, const QString& ANomNoeudSauvegarde,
                     bool AActif);

 private:
  TInfoJournal* Info(const QString& ANom);

  Detenu<TAssociationStringObject> FListeJournaux;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
};

}  // namespace ks

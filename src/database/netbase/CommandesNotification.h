// Notification commands: the call of one method of an interface on every
// listener that the clients registered in their base's client/server
// multicast manager, carried as a modification command ("NO") along the road
// of the data changes (transaction, commit, command notifier, clients), but
// never written to the base file.
//
//  - TCommandeNotification ("NO"): the listeners' interface GUID, the method
//    number (as the service descriptions number the interface's methods) and
//    the marshalled parameters. Its only action is ACS_DiffusionClient: the
//    journal skips it, the command notifier broadcasts it.
//  - TNetDonneeNotification: the data item "NOTIFICATIONS" that the commands
//    address; applying one performs the call through the in-memory base's
//    client/server manager. It stores nothing in the base file.
//
// Bytes of "NO" (after the target name that every command writes, see
// CommandesModifications.h):
//   interface GUID (16 bytes, the GUID layout of the formatters: first three
//   groups little-endian, then 8 bytes as they are), method number (Integer,
//   4 bytes), parameter byte count (Integer, 4 bytes), then the parameter
//   bytes (none when the count is 0).
//
// Threads: the base's (main) thread. Ownership: commands are counted; the
// item is owned by its base and holds the manager without owning it (the
// in-memory base owns it and outlives the item).
#pragma once

#include "database/commandes/CommandesModifications.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiplesCS;
class TNetBase;

// The data item "NOTIFICATIONS".
class TNetDonneeNotification : public TCustomNetDonnee {
  KS_CLASSE_DECLAREE(TNetDonneeNotification, TCustomNetDonnee)
 public:
  // An item of ABase; the manager is the one of ABase's in-memory base (nil without one).
  explicit TNetDonneeNotification(TNetBase* ABase);

  static const QString& NomDonneeNotification();
  TGestionnaireInvocateursMultiplesCS* Gestionnaire() const { return FGestionnaire; }

  // Nothing in the base file, and no error.
  void LireEntete(IFormatter*, Ptr<IResultat>& AErreur) override { AErreur = nullptr; }
  void LireDonnees(IFormatter*, Ptr<IResultat>& AErreur) override { AErreur = nullptr; }
  void EcrireEntete(IFormatter*, Ptr<IResultat>& AErreur) override { AErreur = nullptr; }
  void EcrireDonnees(IFormatter*, Ptr<IResultat>& AErreur) override { AErreur = nullptr; }

  // Performs the call of a "NO" command (another class raises EInvalidCast);
  // no error is answered.
  void AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) override;

 private:
  TGestionnaireInvocateursMultiplesCS* FGestionnaire;  // not owned
};

// "NO": a call to broadcast.
class TCommandeNotification : public TCommandeModification {
  KS_CLASSE_DECLAREE(TCommandeNotification, TCommandeModification)
 public:
  // The virtual constructor (a command being read).
  explicit TCommandeNotification(bool AutoLiberation = true);
  // Targets AItem ("NOTIFICATIONS") with the broadcast action only.
  TCommandeNotification(TNetDonneeNotification* AItem, const TByteDynArray& AParametres, int32_t ANumeroMethode,
                        const TGUID& AInterface);

  const TGUID& Interface() const { return FInterface; }
  int32_t NumeroMethode() const { return FNumeroMethode; }
  const TByteDynArray& Parametres() const { return FParametres; }

  // Calls the method on AGestionnaire's listeners (no result kept); nothing without manager.
  void Invoquer(TGestionnaireInvocateursMultiplesCS* AGestionnaire);

  void EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // A negative count, or one beyond what the stream holds, is the format's read error.
  void LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  static Ptr<IMetaInfo> MetaInfoAlias(const TCommandeModificationClass& Self);

 private:
  TGUID FInterface{};
  int32_t FNumeroMethode = 0;
  TByteDynArray FParametres;
};

// Declares the "NO" command class and its short name (start of the library).
void DeclarerMetaInfoCommandesNotification();

}  // namespace ks

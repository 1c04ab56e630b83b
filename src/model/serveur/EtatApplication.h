// The application's state as the bases tell it and the program follows it:
// the application-state events a base publishes, and the contracts of the
// application-state controller (programme/ControleurEtatApplication.h: the
// messages kept for absent recipients, the purge of a backup folder, the
// controls asked before the data server is activated).
//
// Events: on a base's publisher (core/events/Publisher.h), the path
// [cEvenementEtatApplication, the name of the event] with a QString* argument:
// the base's name or the date for the failures, the backup folder joined with
// the base file's name for the purge.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/application/ContextesActivation.h"
#include "core/objects/Interface.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TPublisher;
class TListeMessagesParDestinataire;
struct IResultat;

inline const QString cEvenementEtatApplication = QStringLiteral("ETATAPPLICATION");
inline const QString cEvenementPurgeRepertoireSauvegarde = QStringLiteral("ECA_PurgeRepertoireSauvegarde");
inline const QString cEvenementEchecArchivage = QStringLiteral("ECA_EchecArchivage");
inline const QString cEvenementEchecSauvegarde = QStringLiteral("ECA_EchecSauvegarde");

// The events; ECA_Tous stands for the path cEvenementEtatApplication alone.
enum class TypeRaccourciEvenementEtatApplication : uint8_t {
  ECA_Tous,
  ECA_PurgeRepertoireSauvegarde,
  ECA_EchecArchivage,
  ECA_EchecSauvegarde,
};
KS_TYPE_ENUM(TypeRaccourciEvenementEtatApplication, ECA_Tous, ECA_PurgeRepertoireSauvegarde, ECA_EchecArchivage,
             ECA_EchecSauvegarde)

// The event's name under cEvenementEtatApplication (empty for ECA_Tous).
QString NomEvenementEtatApplication(TypeRaccourciEvenementEtatApplication AEvenement);
// The event of a name; false for a name that is none.
bool EvenementEtatApplicationDeNom(const QString& ANom, TypeRaccourciEvenementEtatApplication& AEvenement);

// A control asked before the data server is activated (an activation that
// is not forced): it refuses by raising.
struct IControleEtatApplication : virtual IInterface {
  KS_INTERFACE(IControleEtatApplication, "{7C1E4B2A-93D5-4F06-A8B1-2E6D9C0F5A37}")
  virtual void ControlerActivation(TypeContexteActivation& AContexte) = 0;

 protected:
  ~IControleEtatApplication() = default;
};

struct IControleurEtatApplication : virtual IInterface {
  KS_INTERFACE(IControleurEtatApplication, "{0B0D7AD1-122B-4870-9C9C-F9B073D607F2}")
  // The controls asked before an activation, in the order added (once each).
  virtual void AjouterControle(IControleEtatApplication* AControle) = 0;
  virtual void RetirerControle(IControleEtatApplication* AControle) = 0;
  // Follows (or no longer follows) the application-state events of a base's publisher.
  virtual void AbonnerBase(TPublisher* APublisher) = 0;
  virtual void DesabonnerBase(TPublisher* APublisher) = 0;
  // The recipient's messages of every context given, in the contexts'
  // order, handed over and forgotten (the store saved); nil when none.
  virtual Ptr<TListeMessagesParDestinataire> GetMessages(std::span<const QString> AContextes,
                                                         uint8_t AGenreDestinataire, int32_t AIdentDestinataire) = 0;
  // For the supervisor of the users base (kind 0, its ident); raises
  // "SPR non trouvé !!" when the users base has none.
  virtual void AjouterMessageSPR(const QString& AContexte, IResultat* AMessage) = 0;
  // Kept for the recipient under the context (not twice the same text), the
  // store saved; a message that cannot be kept is journalled, not raised.
  virtual void AjouterMessage(const QString& AContexte, uint8_t AGenreDestinataire, int32_t AIdentDestinataire,
                              IResultat* AMessage) = 0;

 protected:
  ~IControleurEtatApplication() = default;
};

}  // namespace ks

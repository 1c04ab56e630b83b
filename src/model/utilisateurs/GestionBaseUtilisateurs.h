// The users-base manager: it opens, creates, replaces, saves and transfers
// the users-base file, and tells the application (its multicast manager)
// when the users base is created and released.
//
// Opening (Ouvrir) answers one of the OuvertureUTI... values below. A result
// other than OuvertureUTILue, OuvertureUTIRemplacee and OuvertureUTICreee
// shows the pending message (with OuvertureUTIEnregistrementImpossible, why
// the save failed). A file held by another process is never taken for an
// unreadable one: it answers OuvertureUTIRefusee and is left as it is. A
// save that fails (EnregistrerSiNecessaire) writes why to the event
// journals, category "Base".
// An unreadable file (OuvertureUTIRemplacee) is kept beside itself, renamed
// "<name>.illisible-<yyyyMMdd-hhmmss>", before a new file replaces it; the
// message says where. When it cannot be set aside, nothing replaces it
// (OuvertureUTIRefusee). The owner of the users base asks that no file
// replaces it (SetRemplacerFichierIllisible false): an unreadable file is
// then refused as it is (OuvertureUTIRefusee, its message shown), left in
// place.
//
// The transfer stream (EcrireDansFlux, LireDepuisFlux), through a binary
// formatter with sizes (UTF-8): the file name (a string), the base file as
// a sized block (without the tables of accounts, groups, users and
// assignments when asked: the single-file stream), then what the users base
// adds after itself.
//
// A file read with errors (a row an older file could not give whole, left
// out) is read; the errors go to the event journals (category "Base").
//
// What survives a crash: the base file is saved whole (written beside and
// renamed over), or, for a base whose changes are journalled (the owner's,
// TNetBaseUTI::SetChangementsJournalises), each change is a commit of its
// journal, on the disk before it is answered; the transfer stream folds
// such a journal into the file first (the stream carries the file's bytes,
// the base alone). Remplacer reads the new file first and copies it over the
// users file only once it was read, the copy written whole beside the users
// file and renamed over it (TNetBase::CopierBase): a file that cannot be
// read or copied, or a crash on the way, leaves the users file as it was.
//
// Threads: the main thread. Ownership: the manager is counted; it owns the
// couple it created (the persisted base freed first), holds its factory
// counted and does not own the application's multicast manager.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/system/Memoire.h"
#include "database/netbase/NetBase.h"

namespace ks {

class TBaseXiUTI;
class TNetBaseUTI;
class TStream;
struct IBinaryFormatter;

// The couple a users-base event is about.
struct TypeCoupleBaseUtilisateurs {
  TBaseXiUTI* BaseXi;
  TNetBaseUTI* NetBase;
};
struct TypeCreationBaseUtilisateurs : TypeCoupleBaseUtilisateurs {};
struct TypeLiberationBaseUtilisateurs : TypeCoupleBaseUtilisateurs {};

// Fired on the application's multicast manager.
using TEvenementCreationBaseUtilisateurs = TMethode<void(const TypeCreationBaseUtilisateurs&)>;
using TEvenementLiberationBaseUtilisateurs = TMethode<void(const TypeLiberationBaseUtilisateurs&)>;

// What Ouvrir answers.
inline constexpr int32_t OuvertureUTISansFichier = 0;  // no file name (or no base)
inline constexpr int32_t OuvertureUTILue = 1;          // the file was read
// The file could not be read (its message shown to the user once) and a new file replaced it.
inline constexpr int32_t OuvertureUTIRemplacee = 2;
// The file is locked elsewhere, or could not be read nor replaced.
inline constexpr int32_t OuvertureUTIRefusee = 3;
inline constexpr int32_t OuvertureUTICreee = 4;               // there was no file and a new one was created
inline constexpr int32_t OuvertureUTICreationImpossible = 5;  // there was no file and none could be created
// The save check was asked and the save after a file read, replaced or created failed.
inline constexpr int32_t OuvertureUTIEnregistrementImpossible = 6;

struct IGestionBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IGestionBaseUtilisateurs, "{5C8E2F17-A3D4-4B69-8E01-7F2B9C46D3A5}")
  // The in-memory users base; nil before Creer.
  virtual TBaseXiUTI* GetBaseXiUTI() = 0;

 protected:
  ~IGestionBaseUtilisateurs() = default;
};

struct IGestionNetBaseUtilisateurs : virtual IGestionBaseUtilisateurs {
  KS_INTERFACE(IGestionNetBaseUtilisateurs, "{A4173E92-6B5C-4D08-9F3A-21C7E5B80D64}")
  virtual TNetBaseUTI* GetNetBaseUTI() = 0;
  virtual QString GetNomFichier() = 0;
  virtual void SetNomFichier(const QString& ANomFichier) = 0;
  virtual TGestionnaireInvocateursMultiples* GetGestionnaire() = 0;
  // The couple at rank 0, the lock handler given, TEvenementCreationBaseUtilisateurs fired.
  virtual void Creer() = 0;
  // TEvenementLiberationBaseUtilisateurs fired, the persisted base closed and
  // freed, then the in-memory base. Nothing without a couple.
  virtual void Liberer() = 0;
  // A couple at rank 1 made by the factory (the caller frees the persisted base first).
  virtual void CreerCoupleTemporaire(std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) = 0;
  // One of the OuvertureUTI... values. AControleEnregistrement: the save check.
  virtual int32_t Ouvrir(bool AControleEnregistrement) = 0;
  virtual void EcrireDansFlux(TStream* AFlux, bool ASansTablesUtilisateurs) = 0;
  // AComplet: the base reads the stream itself; otherwise its content replaces this one (RemplacerContenu).
  virtual void LireDepuisFlux(TStream* AFlux, bool AComplet) = 0;
  // The users file replaced by ANomFichier's content; raises Exception with
  // the reason when it could not be; True on success.
  virtual bool Remplacer(const QString& ANomFichier) = 0;
  // True when nothing needs saving or the save went through; a failed save
  // answers False and writes why to the event journals.
  virtual bool EnregistrerSiNecessaire() = 0;
  // A temporary couple reads AFormateur (the base, then what it adds after
  // itself: the server states); the users base takes its content.
  // A stream that cannot be read raises and leaves the users base as it was.
  virtual void RemplacerContenu(IBinaryFormatter* AFormateur) = 0;
  // A whole users base received from its owner (a transfer stream), merged
  // into this one: read whole first, into plain rows (TContenuRecuUTI; a
  // stream with a row a read into a base would refuse or report is read
  // into a temporary couple instead; a stream that cannot be read raises
  // and changes nothing), then, in one transaction, the
  // received rows written onto the rows of their idents where they differ
  // or added, the rows the received base lacks deleted
  // (TBaseXiUTI::FusionnerDepuis). A row refused on the way undoes the whole
  // merge (the exception goes on). Saved once, at the end.
  virtual void FusionnerDepuisFlux(TStream* AFlux) = 0;
  // The stream of the open users file; nil without base or open file.
  virtual TStream* FluxFichier() = 0;

 protected:
  ~IGestionNetBaseUtilisateurs() = default;
};

class TGestionBaseUtilisateurs : public TObjetInterfacable, public virtual IGestionNetBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TGestionBaseUtilisateurs, TObjetInterfacable)
  KS_INTERFACES(IGestionNetBaseUtilisateurs, IGestionBaseUtilisateurs)
 public:
  // Self-freeing. The file: ANomFichier in the program's data folder
  // ADossierDonnees. AGestionnaire: the application's multicast manager (not owned).
  TGestionBaseUtilisateurs(IInstanciateurBase* AInstanciateur, const QString& ADossierDonnees,
                           const QString& ANomFichier, TGestionnaireInvocateursMultiples* AGestionnaire);

  TBaseXiUTI* GetBaseXiUTI() override;
  TNetBaseUTI* GetNetBaseUTI() override;
  QString GetNomFichier() override { return FNomFichier; }
  void SetNomFichier(const QString& ANomFichier) override { FNomFichier = ANomFichier; }
  TGestionnaireInvocateursMultiples* GetGestionnaire() override { return FGestionnaire; }
  void Creer() override;
  void Liberer() override;
  void CreerCoupleTemporaire(std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override;
  int32_t Ouvrir(bool AControleEnregistrement) override;
  void EcrireDansFlux(TStream* AFlux, bool ASansTablesUtilisateurs) override;
  void LireDepuisFlux(TStream* AFlux, bool AComplet) override;
  bool Remplacer(const QString& ANomFichier) override;
  bool EnregistrerSiNecessaire() override;
  // Whether Ouvrir replaces an unreadable file with a new one (true by default).
  void SetRemplacerFichierIllisible(bool AValeur) { FRemplacerIllisible = AValeur; }
  void RemplacerContenu(IBinaryFormatter* AFormateur) override;
  void FusionnerDepuisFlux(TStream* AFlux) override;
  TStream* FluxFichier() override;

 protected:
  void Destroy() override;

 private:
  // What LireFichier answers.
  enum class TypeLectureFichierUTI : uint8_t {
    Lu = 0,
    VerrouRefuse = 1,  // the lock was refused (or the file is held elsewhere)
    Illisible = 2,     // any other failure
  };
  // AMessage: why it was not read. Never raises.
  TypeLectureFichierUTI LireFichier(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                    QString& AMessage);
  // EnregistrerSiNecessaire, AMessage saying why a save failed.
  bool EnregistrerSiNecessaire(QString& AMessage);
  // A new base file under the manager's file name; False with AMessage. Never raises.
  bool CreerFichier(QString& AMessage);

  Ptr<IInstanciateurBase> FInstanciateur;
  QString FNomFichier;
  std::unique_ptr<TBaseXi> FBaseXi;
  Detenu<TNetBase> FNetBase;
  TGestionnaireInvocateursMultiples* FGestionnaire;  // not owned
  // The large zones of the rows a replacement emptied, kept for the next
  // replacement's read (RemplacerContenu): a base received whole again takes
  // the same room. Given back with the couple (Liberer).
  TReserveGrandesZones FReserveZones;
  bool FRemplacerIllisible = true;
};

}  // namespace ks

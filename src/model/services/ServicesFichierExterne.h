// The external-file services of a planning base: the files on disk that the
// rows of TXiFichierExterne describe (attached documents, letters, photos...),
// each under the root folder of its kind.
//
//  - TServiceFichierExterne (IServiceFichierExterne): the server's own code
//    creates, renames, rewrites and deletes a row and its file together. Its
//    proxy is local-only (TProxyServiceLocal): a remote call is refused with
//    "L'invocation à distance n'est pas autorisée pour ce type de service".
//  - TServiceFichierExterneServeur (IServiceFichierExterneServeur): a client
//    reads a stored file whole (its size and digest checked), special
//    authorisation 8, its number bound to the external-file table.
// CreerServicesFichierExterne makes both on the server's proxy list of a base.
//
// Names. A relative name is one or more plain components joined by "\" (or
// "/"): no empty component, no "." or "..", no ":", no control character
// (NUL included), not rooted; it resolves under the root of its kind
// (CheminsSousRacine.h) and the whole path stays below 260 characters ("Le
// nom de fichier est trop long. Veuillez le renommer."). A kind without root
// folder, a negative size, a digest that is neither empty nor 32 hexadecimal
// characters, a missing stream and an unknown number are refused before any
// file or row is touched.
//
// Transactions. Every operation that changes a file runs in a transaction of
// the base (nested in the caller's) and records each change of a file in
// that transaction; the file's former content is first copied into the
// rollback folder of the configuration (companion/_SysTransaction), named by
// the row's Ident ("<Ident>", then "<Ident>.1", "<Ident>.2"... for later
// copies). A rollback, at any level, undoes the changes of its level in the
// reverse order (a created file deleted, a rewritten or deleted one put back
// from its copy, a renamed one moved back); a nested commit hands them to
// the enclosing transaction; the outermost commit deletes their copies. A
// step that cannot be undone, or a copy that cannot be deleted, is written
// to the event journals (category "Base"), never passed over.
//
// What survives a crash. A copy is complete on the disk (written beside,
// flushed, renamed) before its file is changed, and a file is rewritten
// whole or not at all (EcrireFichierEntier). A file deleted is moved into
// the rollback folder as its own copy: its content is on the disk already
// and the move is one rename, which a crash leaves done or not done (not
// done: the file is still at its place, the worst being a file whose row a
// lasting deletion took, never a row without its file's copy). A crash before a change lasts
// (before its outermost commit while serving, before the next whole save
// otherwise) reads the base back without it and finds its copies in the
// rollback folder; after it lasts, the rows with the change and possibly
// copies not yet deleted. RollBack, which the stored table asks once the
// base is read (journal replayed), therefore puts back only a copy
// whose size and digest are those of its row while the file at the row's
// path is not: the copy of a committed change, which no longer matches its
// row, is left alone. It then empties the folder. SupprimerRollBackInformations
// (after a whole save) empties it too, but keeps the copies of transactions
// still open.
//
// Simulations. While a simulated transaction is current (a client's call
// marked as a simulation), no file is written, renamed, moved or deleted:
// the rows change as in the real call, which is undone with them, and the
// checks that read the disk (a file missing, a name taken) answer as in the
// real call; the obsolete files are left alone.
//
// Who may read a stored file. A kind may have a reading rule, declared by the
// service that owns its rows (DeclarerRegleLectureFichierExterne): the
// clients' read (GetStreamFichierServeur) and the download in pieces answer a
// row their caller may not read as a row that does not exist. Without a rule
// every logged-in client reads the kinds of the configuration.
//
// Threads: the main thread (the base's). Ownership: the proxies hold the
// services; a transaction's record of changes holds its service (counted);
// the services point at their base without owning it.
#pragma once

#include <QSet>
#include <QString>
#include <cstdint>

#include "database/services/ServiceBase.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_FichierExterneServeur.h"

namespace ks {

class TBaseXiKS;
class TChangementsFichiersExternes;
class TXiFichierExterne;
struct IControleBase;
struct ITransactionBase;
struct TypeFichierExterne;

// The longest full path of a file (characters), plus one.
inline constexpr qsizetype LongueurMaxCheminFichierExterne = 260;

// Whether the connected user of ABase may read the stored file ALigne.
using TRegleLectureFichierExterne = bool (*)(TBaseXiKS& ABase, const TypeFichierExterne& ALigne);
// The reading rule of kind AGenre (replacing the one it had); nil takes it away.
void DeclarerRegleLectureFichierExterne(uint32_t AGenre, TRegleLectureFichierExterne ARegle);
// A kind of the configuration whose rule (if any) admits the connected user.
bool LectureFichierExterneAutorisee(TBaseXiKS& ABase, const TypeFichierExterne& ALigne);

class TServiceFichierExterne : public TServiceBaseTransactionnel, public virtual IServiceFichierExterne {
  KS_CLASSE_DECLAREE(TServiceFichierExterne, TServiceBaseTransactionnel)
  KS_INTERFACES(IServiceFichierExterne, IInvokable)
 public:
  // Over ABaseXiKS (not owned), whose proxy list is AListeProxies, and its
  // persisted base's control (not owned; nil: every commit lasts).
  TServiceFichierExterne(TListeProxiesServicesInvocables* AListeProxies, TBaseXiKS* ABaseXiKS,
                         IControleBase* AControleBase);

  void CreerFichier(const QString& ANomFichierRelatif, uint32_t AGenre, TFluxSerialisable* AStream,
                    uint32_t& ANumeroCree) override;
  void CreerEnregistrement(const QString& ANomFichierRelatif, uint32_t AGenre, int64_t ATaille,
                           const QString& ACheckSum, uint32_t& ANumeroCree) override;
  // Nothing (ANumeroCree 0) when no file is at the name; else the row, committed.
  void CreerEnregistrementFichier(const QString& ANomFichierRelatif, uint32_t AGenre, TFluxSerialisable* AStream,
                                  uint32_t& ANumeroCree) override;
  // A renaming of the file onto a name another file holds is refused (code 8).
  void ModifierNomFichier(uint32_t ANumeroFichierExterne, const QString& ANomFichierRelatif,
                          bool ARenommageFichierPhysique) override;
  void ModifierFichier(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream,
                       bool AFichierPhysiqueSeulement) override;
  bool ModifierEnregistrement(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) override;
  // False when a name is refused, the source is missing or the target taken.
  bool RenommerFichierPhysique(const QString& AAncienFichierRelatif, const QString& ANouveauFichierRelatif,
                               uint32_t AGenre) override;
  void GestionFichierPhysiqueAbsent(uint32_t ANumeroFichierExterne) override;
  void SupprimerFichier(uint32_t ANumeroFichierExterne, bool AAccepteFichierPhysiqueAbsent) override;
  bool SupprimerFichierPhysique(uint32_t ANumeroFichierExterne) override;
  void SupprimerArticle(uint32_t ANumeroFichierExterne) override;
  void SupprimerFichiersObsoletes() override;
  void SupprimerRollBackInformations() override;
  void RollBack() override;
  void GetStreamFichier(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) override;
  void SynchroniserAvecFichierPhysique() override {}

  TXiFichierExterne* TableFichierExterne() const { return FTableFichierExterne; }
  // The rollback folder of the configuration (empty without one).
  QString RepertoireRollBack();
  // The record of the changes of files of ATransaction (made on first use).
  TChangementsFichiersExternes& Changements(ITransactionBase* ATransaction);
  // A copy no transaction holds any more (deleted, or left for the next save).
  void OublierCopie(const QString& ACopie);
  // Whether an outermost commit lasts by itself (the base is served).
  bool CommitsDurables();
  // Whether a simulated transaction is current: no file is touched.
  bool SimulationEnCours() const;

 protected:
  // Called with the relative name and the stream before a file is written; nothing here.
  virtual void AvantEcritureFichier(const QString& ANomFichierRelatif, TFluxSerialisable* AStream);
  void DeclarerProxies() override;

 private:
  // The path on disk of ANom under the root of AGenre; raises when refused.
  QString CheminSousGenre(uint32_t AGenre, const QString& ANom);
  // A change of a file in ATransaction (nil: none to undo it, the copy dropped).
  void Enregistrer(ITransactionBase* ATransaction, uint8_t AGenre, const QString& AChemin, const QString& AAncien,
                   const QString& ACopie);
  // A complete copy of AChemin in the rollback folder under AIdent; empty
  // when there is no file; raises when the copy cannot be made.
  QString CopierAvantChangement(uint32_t AIdent, const QString& AChemin);
  // The file AChemin, about to be deleted, moved into the rollback folder
  // under AIdent (its content is on the disk already: one rename, which a
  // crash leaves either done or not); raises, naming ANomRelatif, when it
  // cannot be moved.
  QString DeplacerAvantSuppression(uint32_t AIdent, const QString& AChemin, const QString& ANomRelatif);
  // A name of the rollback folder ADossier free for a copy under AIdent.
  QString NomCopieLibre(const QString& ADossier, uint32_t AIdent);
  // Writes AStream whole as AChemin (its folder made first).
  void EcrireFichier(const QString& AChemin, TFluxSerialisable* AStream);
  // Rewrites row ANumero's file AChemin from AStream, recorded in ATransaction.
  void ReecrireFichier(uint32_t ANumero, ITransactionBase* ATransaction, const QString& AChemin,
                       TFluxSerialisable* AStream);

  TXiFichierExterne* FTableFichierExterne;  // not owned
  IControleBase* FControleBase;             // not owned
  QSet<QString> FCopiesEnCours;             // the copies of open transactions
};

class TServiceFichierExterneServeur : public TServiceBaseTransactionnel, public virtual IServiceFichierExterneServeur {
  KS_CLASSE_DECLAREE(TServiceFichierExterneServeur, TServiceBaseTransactionnel)
  KS_INTERFACES(IServiceFichierExterneServeur, IInvokable)
 public:
  TServiceFichierExterneServeur(TListeProxiesServicesInvocables* AListeProxies, TBaseXiKS* ABaseXiKS);

  // A row the caller may not read is answered as a missing row.
  void GetStreamFichierServeur(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) override;

 protected:
  void DeclarerProxies() override;

 private:
  TXiFichierExterne* FTableFichierExterne;  // not owned
};

// The two services on AListe (the server's proxy list of ABaseXiKS, whose
// persisted base's control is AControleBase).
void CreerServicesFichierExterne(TListeProxiesServicesInvocables* AListe, TBaseXiKS* ABaseXiKS,
                                 IControleBase* AControleBase);

}  // namespace ks

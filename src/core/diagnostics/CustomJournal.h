// The file journals of the program: a journal writes into one text file of a
// folder, named from a template (a folder, an optional fixed part of the
// name, an extension: "Journaux/Console/Traces/.txt"), and TJournalHttpCommun
// into one file a day ("yyyy-mm-dd") or a month ("yyyy-mm") named after the
// date: the folder, a prefix, the date, the extension.
//
// Files: UTF-8 without byte-order mark, every write ended by CR LF. A new
// file starts with the journal's header (EnteteFichier). A journal with a
// footer (PiedFichier, the closing tag of an XML journal) writes each entry
// over it and puts it back after the entry, so the file always reads as one
// document.
//
// Size: before a new file is created, when the journal has a limit, the
// files of its folder that end with its extension (whichever journal wrote
// them) are added up and, oldest name first, deleted until the rest is within
// the limit.
//
// What survives a crash: each entry (with the footer behind it) is handed to
// the system in one write as it is made; a crash of the program loses at most
// the entry being written. An entry is written over the footer only when the
// file ends exactly as a whole write leaves it; a file cut by a crash in its
// last entry gets the next entries appended after a line break, so the
// entries before the cut are never touched. Nothing is flushed to the disk: a
// crash of the system may lose the last entries.
//
// Failures: no write error reaches the caller. A file or folder that cannot
// be made or written loses the entry; the file is closed and the next write
// tries again. Deleting and purging ignore what cannot be deleted.
//
// The process-wide table of journals (TTableJournaux) holds every journal
// alive under its name: a new journal takes the place of one of the same name
// in the table; a journal freed leaves it; the journals still in the table
// when the program ends are freed then (the web console leaves its journals
// to it).
//
// Threads: the main thread. Ownership: counted objects that are not
// self-freeing (NouveauDetenu): the owner, or the table at the end, frees
// them; a journal owns its open file.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

class TCacheFormateurFichierTexte;
struct IFormatter;

// The switch of a journal.
struct IActivationJournal : virtual IInterface {
  KS_INTERFACE(IActivationJournal, "{214C857C-2E3E-4001-B64D-3859441078DE}")
  virtual bool GetActif() = 0;
  virtual void SetActif(bool AActif) = 0;

 protected:
  ~IActivationJournal() = default;
};

// What the journal consultation page administers of a journal.
struct IAdministrationJournal : virtual IActivationJournal {
  KS_INTERFACE(IAdministrationJournal, "{3D3B7DF5-EEE6-4505-8581-F4B51070238A}")
  virtual QString GetNom() = 0;
  // The MIME type of its files ("text/plain", "text/xml").
  virtual QString GetTypeContenu() = 0;
  // The names (without folder) of the files of its folder that end with its
  // extension, each once, in the locale's case-sensitive order.
  virtual QStringList ListeFichiers() = 0;
  // The journal's folder, then ANom (a name without folder or extension)
  // and the extension; empty when ANom is not a bare file name (a folder, "..").
  virtual QString NomFichierComplet(const QString& ANom) = 0;
  // The file written now.
  virtual QString GetNomFichierCourant() = 0;
  // Deletes the file NomFichierComplet (ANom), closing it first when it is
  // open; failures, and a name that is not a bare file name, are ignored.
  virtual void EffacerFichier(const QString& ANom) = 0;
  // The size limit of the folder's files in MiB; 0: none.
  virtual void SetTailleMax(int32_t AMo) = 0;
  // Whether the consultation page may switch it and delete its files.
  virtual bool EstAdministrable() = 0;

 protected:
  ~IAdministrationJournal() = default;
};

class TCustomJournal : public TObjetInterfacable, public virtual IAdministrationJournal {
  KS_CLASSE_DECLAREE(TCustomJournal, TObjetInterfacable)
  KS_INTERFACES(IAdministrationJournal, IActivationJournal)
 public:
  // ANomFichier: the template ('\' is taken for '/'); ATailleMax in MiB.
  TCustomJournal(const QString& ANom, const QString& ANomFichier, bool AActif, int32_t ATailleMax,
                 bool AAdministrable);
  ~TCustomJournal() override;

  // Takes its place in the table of journals.
  void AfterConstruction() override;

  // EcrireEntree (ATexte) while active.
  void Ecrire(const QString& ATexte);
  // Ecrire of AFormat formatted with AArgs, formatted only while active (a
  // malformed format is written as it stands).
  void EcrireFormat(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs);
  // ATexte as one line of the current file, whatever the activation.
  void EcrireLigne(const QString& ATexte);
  // FIndentation blanks.
  QString Indentation() const;
  uint32_t NiveauIndentation() const { return FIndentation; }
  void SetIndentation(uint32_t AValeur) { FIndentation = AValeur; }

  bool GetActif() override { return FActif; }
  // A journal switched off closes its file.
  void SetActif(bool AValeur) override;
  QString GetNom() override { return FNom; }
  void SetTailleMax(int32_t AMo) override { FTailleMax = AMo; }
  int32_t TailleMax() const { return FTailleMax; }
  bool EstAdministrable() override { return FAdministrable; }
  QStringList ListeFichiers() override;
  QString NomFichierComplet(const QString& ANom) override;
  // Here the template itself.
  QString GetNomFichierCourant() override;
  void EffacerFichier(const QString& ANom) override;

  // The template (with '/'), its folder (with its final '/', empty when the
  // template names none: such a journal writes nothing), its extension
  // (with its dot).
  const QString& NomFichier() const { return FNomFichier; }
  const QString& Dossier() const { return FDossier; }
  const QString& Extension() const { return FExtension; }

 protected:
  // The text a new file starts with; empty here.
  virtual QString EnteteFichier();
  // The purge of the folder (see the top); true when a file was deleted.
  virtual bool PurgerFichiers();
  // Writes one entry; never raises.
  virtual void EcrireEntree(const QString& ATexte) = 0;
  // The formatter of the current file: its folder made, the purge run first
  // when the file does not exist yet. Raises when the file cannot be opened.
  IFormatter* GetFormateur();
  // Closes the current file (the next write opens it again).
  void FermerFichier();
  // Closes the file and leaves the table.
  void Destroy() override;

 private:
  std::unique_ptr<TCacheFormateurFichierTexte> FCache;
  QString FNom;
  QString FNomFichier;
  bool FActif;
  int32_t FTailleMax;
  bool FAdministrable;
  uint32_t FIndentation = 0;
  QString FDossier;
  QString FExtension;
};

// A journal of one file a day or a month.
class TJournalHttpCommun : public TCustomJournal {
  KS_CLASSE_DECLAREE(TJournalHttpCommun, TCustomJournal)
 public:
  // Inactive at the making; APrefixe starts every file name.
  TJournalHttpCommun(const QString& ANom, const QString& ANomFichier, bool AQuotidien, int32_t ATailleMax,
                     bool AAdministrable, const QString& APrefixe);

  // The folder, the prefix, the local date ADate ("yyyy-mm-dd" daily,
  // "yyyy-mm" monthly), the extension.
  QString NomFichierDate(TDateTime ADate) const;
  // "text/plain".
  QString GetTypeContenu() override;
  // The file of now.
  QString GetNomFichierCourant() override;

  const QString& Prefixe() const { return FPrefixe; }
  bool Quotidien() const { return FQuotidien; }

 protected:
  // The text that closes a file; empty here.
  virtual QString PiedFichier();
  // ATexte and the footer in one write, over the footer the last write left
  // (see the top); never raises.
  void EcrireEntree(const QString& ATexte) override;

 private:
  QString FPrefixe;
  bool FQuotidien;
  QString FNomCourant;            // the file of the day FJourNomCourant
  int64_t FJourNomCourant = -1;
};

// The process-wide table of journals by name (see the top).
class TTableJournaux : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TTableJournaux, TClasseFinalisable)
 public:
  // The journal of that name in the table; nil when none.
  static TCustomJournal* Journal(const QString& ANom);
  static int32_t Nombre();
  // Frees every journal still in the table.
  static void Finaliser();

 private:
  friend class TCustomJournal;
  static void Enregistrer(TCustomJournal* AJournal);
  static void Retirer(TCustomJournal* AJournal);
};

}  // namespace ks

// The program's folder manager (IGestionnaireRepertoire,
// core/application/GestionnaireRepertoires.h): a table of named folders,
// each a code (the key), a category and an absolute path kept without a
// final separator, in the order they were first added (a code added again
// keeps its place and takes the new category and path).
//
// Stored form: the element "REPERTOIRES" (attribute "VERSION" 1) of the
// application's configuration store, one "REPERTOIRE" per folder in the
// table's order, each with the text elements "CODE", "CATEGORIE", "CHEMIN".
// Every change is written to the store at once (the node made anew, the store
// saved: the store writes its file whole beside it and renames it over, so a
// crash leaves the table before or after the change); a save that fails puts
// the table and the node back as they were and raises
// ESauvegardeRepertoiresImpossible. Charger reads the table again: an entry
// with an empty code, a code holding "|", "\" or "/", or a path that is not
// absolute is passed over. Without a store the table lives in memory only.
//
// Coded paths (the settings' and the web console's form, "\" between parts):
// "|code|\rest". DecoderChemin gives the native path of the first folder
// whose code matches (letter case ignored) when the rest stays under it (the
// rules of core/system/CheminsSousRacine.h), any other text unchanged;
// CoderChemin gives the coded path through the first folder in the table's
// order that holds a native path (letter case matters: paths on disk), any
// other text unchanged. DecoderCheminSousRepertoire is for paths given from
// outside: coded or absolute, and under a registered folder, or refused.
//
// Statistics (StatistiquesRepertoires), built with the XML text formatter
// (core/serialisation/FormateurXml.h), loaded and given back as the document's
// text: "ROOT", then for each category asked, in the order given, that has a
// folder, an element named by the category (a category that is no XML name
// is left out) holding one "BASE" per file found, folder by folder in the
// table's order: "CHEMIN" (coded when under a registered folder),
// "DATECREATION" (the birth time, 0 when the file system keeps none),
// "DATEMODIFICATION" and "TAILLE". Each folder is walked depth first in name
// order; a sub-folder whose name begins with "." is not walked, nor a link to
// a folder. A file with an extension of the files described as they are
// (".sauv", ".arch", ".kal" for the server) gives its own size and time; one
// with an extension of the archives (".kkal", ".zip") gives the uncompressed
// size and the time of its first entry with the base extension, and is left
// out when it has none or cannot be read; a file whose path holds a control
// character is left out too. Computed on request, never cached.
//
// Threads: the main thread. Ownership: self-freeing (the extension dictionary
// holds the program's); the store is held counted.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/application/GestionnaireRepertoires.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IPersistanceParametresApplicatif;
class TFormateurXml;
struct TypeFaitsFichier;

// The folder table could not be written to the store; it is as it was.
class ESauvegardeRepertoiresImpossible : public Exception {
  KS_CLASSE_DECLAREE(ESauvegardeRepertoiresImpossible, Exception)
 public:
  using Exception::Exception;
};

struct TInfosRepertoire {
  QString FCode;
  QString FCategorie;
  QString FPathAbsolu;  // without a final separator
};

class TGestionnaireRepertoire : public TObjetInterfacable, public virtual IGestionnaireRepertoire {
  KS_CLASSE_DECLAREE(TGestionnaireRepertoire, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireRepertoire)
 public:
  // The extensions with their ".", any letter case (kept in small letters).
  TGestionnaireRepertoire(const QString& AExtensionBase, const QStringList& AExtensionsArchives,
                          const QStringList& AExtensionsFichiers);

  // The store (nil: none) the table is read from by Charger and written to.
  void SetPersistance(IPersistanceParametresApplicatif* APersistance);

  void AjouterRepertoire(const QString& ACode, const QString& ACategorie, bool ASansSauvegarde,
                         const QString& AChemin) override;
  void SupprimerRepertoire(const QString& ACode) override;
  QString GetCheminRepertoire(const QString& ACode) override;
  QString GetCodeRepertoireCategorie(const QString& ACategorie) override;
  QString ExtraireCode(const QString& ACheminCode) override;
  QString DecoderChemin(const QString& AChemin) override;
  QString CoderChemin(const QString& AChemin) override;
  QString StatistiquesRepertoires(const QStringList& ACategories) override;
  void Charger() override;
  bool DecoderCheminSousRepertoire(const QString& AChemin, QString& ACheminNatif) override;

  const std::vector<TInfosRepertoire>& Repertoires() const { return FRepertoires; }

  // The node of the stored form.
  static const QString& NomNoeud();

 private:
  // The folder of ACode (exact); nil when none.
  TInfosRepertoire* Trouver(const QString& ACode);
  // The first folder whose code is ACode, letter case ignored; nil when none.
  const TInfosRepertoire* TrouverSansCasse(const QString& ACode) const;
  // The native path of the coded path AChemin; false when it is not coded,
  // names no folder or leaves it.
  bool DecoderCode(const QString& AChemin, QString& ANatif) const;
  void Enregistrer(const std::vector<TInfosRepertoire>& AAvant);
  void EcrireNoeud();
  void ParcourirRepertoire(const QString& ARepertoire, TFormateurXml& AFormateur);
  void DecrireFichier(const QString& AChemin, const QString& AExtension, const TypeFaitsFichier& AFaits,
                      TFormateurXml& AFormateur);

  std::vector<TInfosRepertoire> FRepertoires;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
  QString FExtensionBase;
  QStringList FExtensionsFichiers;
  QStringList FExtensionsArchives;
};

}  // namespace ks

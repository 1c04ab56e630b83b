// A language module file: loaded as a data module (system/ModulesRessources.h),
// attached as the resource module of the program, and brought up to date from
// the maker's update server.
//
// An update replaces the program's texts, so it is taken only from a source
// that is checked: over HTTPS (plain HTTP is refused, but to the loopback
// address when a test allows it), and signed: the module published at <url>
// comes with its detached signature at <url>.sig, made by the key whose
// public part the language configuration holds; a module whose signature does
// not verify is not written. Basic credentials of the URL travel only over
// HTTPS. The MD5 digest published at <url>.md5 only spares a download of a
// module the program has already.
//
// Threads: an update makes synchronous HTTP requests: a job thread's work.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/objects/Objet.h"
#include "core/system/ModulesRessources.h"

namespace ks {

class TModuleDeRessources : public TObject {
  KS_CLASSE_DECLAREE(TModuleDeRessources, TObject)
 public:
  explicit TModuleDeRessources(const QString& ANomFichier);
  ~TModuleDeRessources() override;
  TModuleDeRessources(const TModuleDeRessources&) = delete;
  TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

  const QString& NomFichier() const { return FNomFichier; }
  // The module's handle, the file loaded on first call (0 when it cannot
  // be). With AAppelantProprietaire the caller frees it, and the next call
  // loads the file again; otherwise it goes with this object.
  THandleModule Handle(bool AAppelantProprietaire);
  // Gives every module of the program a handle of its own of this file as
  // resource module, freeing the one it had when that was a separate module.
  void AttacherATousLesModules();
  // Brings the file up to date from ACheminMiseAJour (the URL of the folder
  // that publishes modules, to which the file's name is added): see above.
  // True when the file is up to date or was replaced by a verified module;
  // false when the server had no module to give ("200" not answered). Raises
  // on a malformed URL, a refused scheme, a missing key (AClePublique: DER
  // SubjectPublicKeyInfo), a signature that does not verify, a transport
  // failure or a file that cannot be written; the local file is then as it
  // was.
  bool MettreAJour(const QString& ACheminMiseAJour, const QByteArray& AClePublique);

  // Lets updates use plain HTTP to the loopback address (tests); answers the
  // previous setting. Off by default.
  static bool DefinirHttpLocalAutorise(bool AAutorise);

 private:
  QString FNomFichier;
  THandleModule FDernierHandle = 0;
};

}  // namespace ks

// What the remote file system service (SystemeFichiersADistance.h) answers
// of the server's folders: a disk or a remembered share (its name and its
// path), and an entry of a folder's listing (a file or a folder, its name,
// its size, 0 for a folder, and its last modification time, local time).
//
// Threads: any (values).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct TypeDisqueOuPartage {
  QString Nom;
  QString Chemin;
  friend bool operator==(const TypeDisqueOuPartage&, const TypeDisqueOuPartage&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeDisqueOuPartage)
using TDisqueOuPartageDynArray = std::vector<TypeDisqueOuPartage>;

struct TypeFichierOuRepertoire {
  bool EstUnFichier = false;
  QString Nom;
  int64_t Taille = 0;
  TDateTime DateModification = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeFichierOuRepertoire)
using TFichierOuRepertoireDynArray = std::vector<TypeFichierOuRepertoire>;

using TStringDynArray = std::vector<QString>;

}  // namespace ks

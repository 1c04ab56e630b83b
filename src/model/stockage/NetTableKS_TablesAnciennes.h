// The three tables only older base files carry (below 11.0.0), whose rows
// move elsewhere as they are read; none is kept, written or exported, and
// they have no in-memory table (their row record is the stored one):
//
//  - "LIBELLECLASSE" (TNetLibelleClasse): Ident, IdentClasse, NomComplet.
//    A non-empty NomComplet becomes the class's long label (the class
//    required) through the classes' service; the row is then dropped.
//  - "LIBELLESALLE" (TNetLibelleSalle): the same for rooms.
//  - "PHO" (TNetPhoto, files from 10.0.0.0): Ident, IdentEleve,
//    IdentFichierExterne, PathOriginalSurClient. Before the first row, the
//    sub-folder "Photos" of the root folder of external files of kind 10
//    moves to "PHOTO"; where case matters both may exist, and they are then
//    merged without overwriting anything, what could not move is reported as
//    a conversion error of that row. The student and the file (both optional)
//    are then joined through the students' service.
//
// A failure of a service is chained as the row's conversion error; the
// other rows follow.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"

namespace ks {

struct TypeNetLibelleClasse {
  uint32_t Ident = 0;
  uint32_t IdentClasse = 0;
  QString NomComplet;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLibelleClasse)

struct TypeNetLibelleSalle {
  uint32_t Ident = 0;
  uint32_t IdentSalle = 0;
  QString NomComplet;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLibelleSalle)

struct TypeNetPhoto {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentFichierExterne = 0;
  QString PathOriginalSurClient;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPhoto)

using TNetXiKSTypeAncienLibelleClasse = TNetXiKSTypeAncien<TypeNetLibelleClasse, TypeNetLibelleClasse>;
class TNetLibelleClasse : public TNetXiKSTypeAncienLibelleClasse {
  KS_CLASSE_DECLAREE(TNetLibelleClasse, TNetXiKSTypeAncienLibelleClasse)
 public:
  using TNetXiKSTypeAncienLibelleClasse::TNetXiKSTypeAncienLibelleClasse;
  void ConvertirLecture(const TypeNetLibelleClasse& AEnregistrement, TypeNetLibelleClasse& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeAncienLibelleSalle = TNetXiKSTypeAncien<TypeNetLibelleSalle, TypeNetLibelleSalle>;
class TNetLibelleSalle : public TNetXiKSTypeAncienLibelleSalle {
  KS_CLASSE_DECLAREE(TNetLibelleSalle, TNetXiKSTypeAncienLibelleSalle)
 public:
  using TNetXiKSTypeAncienLibelleSalle::TNetXiKSTypeAncienLibelleSalle;
  void ConvertirLecture(const TypeNetLibelleSalle& AEnregistrement, TypeNetLibelleSalle& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeAncienPhoto = TNetXiKSTypeAncien<TypeNetPhoto, TypeNetPhoto>;
class TNetPhoto : public TNetXiKSTypeAncienPhoto {
  KS_CLASSE_DECLAREE(TNetPhoto, TNetXiKSTypeAncienPhoto)
 public:
  using TNetXiKSTypeAncienPhoto::TNetXiKSTypeAncienPhoto;
  void ConvertirLecture(const TypeNetPhoto& AEnregistrement, TypeNetPhoto& ARecord, Ptr<IResultat>& AErreur) override;

 private:
  bool FDossierTraite = false;  // the folder move runs once, before the first row
};

}  // namespace ks

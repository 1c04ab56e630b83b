// The element labels of a rendering (TImpChoixRendu): one resource of a
// course (a teacher, the subject, a room, a group, a class, a TD group or an
// option) as the text the planning's display queries build with the display
// options the rendering's way of writing asks for, joined by " - ". The
// rules add the name where the rendering would give nothing (an empty code,
// an empty long label). An article number that names nothing gives "".
//
// Threads: the main thread (the base's).
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/requetes/RequetesVisu.h"

namespace ks {

class TBaseXiKS;

class TImpChoixRendu : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TImpChoixRendu, TClasseNonInstanciable)
 public:
  // " - ".
  static QString Separateur();

  // Code, civility, name (always when the code is empty; in capitals when
  // asked), first name or its initial.
  static QString StrEnseignantSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                         const TRenduCoursKS::TypeRenduProf& ARendu);
  // Code, full name; the name when asked or when the code and the full name
  // asked are both empty.
  static QString StrMatiereSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                      const TRenduCoursKS::TypeRenduMatiere& ARendu);
  // As the subject, with the room's code and long label.
  static QString StrSalleSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                    const TRenduCoursKS::TypeRenduSalle& ARendu);
  // Code; the name when asked or when the code is empty.
  static QString StrRegroupementSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                           const TRenduCoursKS::TypeRenduGroupe& ARendu);
  // A class, TD group or option under the rendering's sets (those of the
  // other publics when APourAutrePublic), with PAI_Diplome and
  // PAI_Partition taken from AParamAffichage for a TD group or an option.
  // "" for any other kind of resource.
  static QString StrDiplomeTDOptionSelonRenduEtParams(const TBaseXiKS& ABase, uint32_t ANumero,
                                                      const TRenduCoursKS& ARendu,
                                                      const TypeParametresAffichage& AParamAffichage,
                                                      bool APourAutrePublic);
};

}  // namespace ks

/*
 * Describes the table of absence reasons, finds the default, justified and unjustified reasons,
 * and prepares new ones. The two named reasons are recognised by their label, taken from resource
 * strings, and the default one by its flag.
 */
#include "model/tables/TableKS_MotifAbsence.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMotifAbsence, Ident, Couleur, Libelle, EstJustifie, EstParDefaut, LettreTypeEleve,
               LettreTypeResponsable, SMSTypeEleve, SMSTypeResponsable)

KS_CHAINE_RESSOURCE(TableKS_MotifAbsence, ArticleDefaut10, "Justifié")
KS_CHAINE_RESSOURCE(TableKS_MotifAbsence, ArticleDefaut11, "Injustifié")

const TSchemaTable& TXiMotifAbsence_Base::Schema() {
  // The four links to letter and SMS templates are optional: 0 is accepted, and a lost template
  // sets the link to 0 so the reason itself survives.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMotifAbsence"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"EstParDefaut"}), IndexNonUnique({"LettreTypeEleve"}),
                IndexNonUnique({"LettreTypeResponsable"}), IndexNonUnique({"SMSTypeEleve"}),
                IndexNonUnique({"SMSTypeResponsable"})},
      .References = {Reference("LettreTypeEleve", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("LettreTypeResponsable", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("SMSTypeEleve", "TXiSMSTypeCP", ZeroAutorise),
                     Reference("SMSTypeResponsable", "TXiSMSTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiLettreTypeCP", "TXiSMSTypeCP"},
      .Correcteurs = {CorrecteurZero("LettreTypeEleve"), CorrecteurZero("LettreTypeResponsable"),
                      CorrecteurZero("SMSTypeEleve"), CorrecteurZero("SMSTypeResponsable")},
  };
  return schema;
}

// The index on the flag is not unique, so if several reasons carry it the first in index order
// wins; 0 when none does.
uint32_t TXiMotifAbsence::NumeroMotifParDefaut() { return TrouverPremier(IndexEstParDefaut(), Boolean(true)); }

// The search goes by label and ignores EstJustifie, so a reason that has been renamed is no longer
// found and the result is 0.
uint32_t TXiMotifAbsence::NumeroMotifJustifie() { return TrouverPremier(IndexLibelle(), LibelleJustifie()); }

uint32_t TXiMotifAbsence::NumeroMotifInjustifie() { return TrouverPremier(IndexLibelle(), LibelleInjustifie()); }

QString TXiMotifAbsence::LibelleJustifie() { return TableKS_MotifAbsence_RS_ArticleDefaut10(); }

QString TXiMotifAbsence::LibelleInjustifie() { return TableKS_MotifAbsence_RS_ArticleDefaut11(); }

void TXiMotifAbsence::InitialiserNouveau(TypeMotifAbsence& ARecord) {
  TXiMotifAbsence_Base::InitialiserNouveau(ARecord);
  ARecord.Couleur = TColor(0x0080FF80);
  ARecord.EstJustifie = true;
  // A new reason must not compete with the existing default in NumeroMotifParDefaut.
  ARecord.EstParDefaut = false;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMotifAbsence)

}  // namespace ks

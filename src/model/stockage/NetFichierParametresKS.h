// The base file of a planning base (".kal"): the file object of every base
// file, with the reading and the writing of its parameter section, the 20
// parameter blocks of NetParametresKS.h in a fixed order.
//
// Writing: "TPS", "DP", "LIBH", "LIBS", "SIT", "STPR", "CFG", "PRMARCHV",
// "PRMSAUV", "PRMSAUVMONO", "PRMEXPICAL", "PRMEXPVELMARA", "PRMEXPSQL",
// "PRMEXPTXT", "PRMIMPTXT", "PRMIMPSQL", the marker AB CD EF FF,
// "ModifTraduction", "INDISPO", "PROPRIETES", "Notation". The section is
// part of the whole base image the file object writes (see FichierNetBase.h
// for what survives a crash).
//
// Reading, v the file's data version ("below 11" compares its first number,
// "below 11.0.0" its first three):
//   1. with the application information registered, a file whose first three
//      numbers are above the program's is refused
//      (EExceptionAbandonLectureVersionUlterieure, the update offered when
//      the first two numbers agree, the support site of InfosQuarnSolvane);
//   2. the base is in its reading state for the read (left as it was found);
//   3. below 11: 24 bytes skipped;
//   4. "TPS", "DP"; 5. with a grid conversion under way, the conversion
//      takes the grid read then sets the chosen one, and "DP" is brought to it;
//   6. "LIBH"; 7. from 11.0.0 "LIBS", below its defaults;
//   8. "SIT", "STPR", "CFG";
//   9. below 11: a text dropped, then the older layouts: export to the
//      sibling product, marker, backup, marker, archive, marker, text export,
//      text import, iCalendar, single-station backup, SQL export; from 11
//      "PRMARCHV", "PRMSAUV", "PRMSAUVMONO", the iCalendar ("PRMEXPICAL"
//      from 12, the layout of 11 below), "PRMEXPVELMARA", "PRMEXPSQL",
//      "PRMEXPTXT", "PRMIMPTXT";
//  10. from 11.0.1 "PRMIMPSQL", below its defaults;
//  11. the marker; 12. below 9.0.0: 20 bytes skipped, then the marker;
//  13. below 10.0.1: "ETAB" (TNetParametresEtablissementEntete); below 10.0.0
//      its letterhead goes to TConvertisseurParametreEnteteAvant10, in 10.0.0 it is dropped;
//  14. from 9.0.0 "ModifTraduction"; 15. from 10.0.0 "INDISPO", then in every
//      case the default unavailabilities brought to a converted grid;
//  16. from 10.0.0 "PROPRIETES"; 17. from 11.0.0 "Notation";
//  18. below 11: 8 bytes skipped.
// A read that fails gives every set back the values it had before (a
// refused section changes no set); the failure is the read's error.
//
// Threads: the main thread. Ownership: as TFichierNetBase.
#pragma once

#include <QString>
#include <array>

#include "database/donnees/NetDonnee.h"
#include "database/fichier/FichierNetBase.h"
#include "model/stockage/NetParametresKS.h"
#include "model/tables/TableCP_Entete.h"

namespace ks {

class TBaseXiKS;
class TNetBaseKS;

// The block "ETAB" of files before 10.0.1: the letterhead of the
// establishment, after its name: logo length n (4), the logo (n bytes),
// AfficherLeLogo (1), TailleR, TailleB (4 each), AfficherLeTexte,
// Proportions, AffichageADroite, AffichageCadre (1 each), AlignementTexte
// (4, low byte), then per line 1 to 5: Texte (text), AutorisationTexte (1),
// a font name (text; Police of lines 1 and 2, dropped for 3 to 5), Height
// (2), Style (2), Couleur (4).
class TNetParametresEtablissementEntete : public TNetParametresBaseKS {
  KS_CLASSE_DECLAREE(TNetParametresEtablissementEntete, TNetParametresBaseKS)
 public:
  explicit TNetParametresEtablissementEntete(TNetBase* ABase);
  // The letterhead read (Ident, OrigineCreation and Libelle are not stored).
  const TypeEntete& Entete() const { return FEntete; }
  TypeEntete& Entete() { return FEntete; }

 protected:
  void LireContenu(IFormatter* AFormateur) override;
  void EcrireContenu(IFormatter* AFormateur) override;

 private:
  TypeEntete FEntete;
};

// The letterhead of "ETAB" of a file below 10.0.0 carried onto the main
// letterhead once the base is read ("ConvertionParametreEnteteAvant10_0_0"):
// its logo (a bitmap then) as a JPEG when the block is read (a logo that does
// not decode keeps its bytes, with an error at the carrying), then every
// value from AfficherLeLogo to Logo onto the letterhead of origin
// OCE_Pre_Principal (its Ident, origin and label kept), through the
// letterheads' service. No main letterhead: the values are dropped.
class TConvertisseurParametreEnteteAvant10 : public TObjetInterfacable, public virtual IConvertisseurPostLecture {
  KS_CLASSE_DECLAREE(TConvertisseurParametreEnteteAvant10, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture)
 public:
  TConvertisseurParametreEnteteAvant10(TBaseXiKS* ABase, const TypeEntete& AEntete);
  void TraiterPostLecture(Ptr<IResultat>& AErreur) override;
  const TypeEntete& Entete() const { return FEntete; }

 private:
  TBaseXiKS* FBase;
  TypeEntete FEntete;
  bool FLogoIllisible = false;
};

// What the program shows of its maker when it refuses a file. Filled from
// the program's distribution setting (its country of distribution,
// PaysDistributionProgramme): 0 to 7 a known distribution, whose
// texts are the application information's (its name; the support site and
// addresses are the distribution's and left empty until they are given);
// any other value, every field empty.
struct TypeInfosQuarnSolvane {
  QString Nom;
  QString Adresse1;
  QString Adresse2;
  QString SiteWEB;
  QString Telephone;
  QString Fax;
  QString FaxCode;
  std::array<QString, 8> AdresseMailSAV{};  // per product of TypeProduitQuarnSolvane
};
TypeInfosQuarnSolvane InfosQuarnSolvane(uint8_t ADistribution);

class TNetFichierParametresKS : public TFichierNetBase {
  KS_CLASSE_DECLAREE(TNetFichierParametresKS, TFichierNetBase)
 public:
  // A file of ANetBase with extension ".kal" (AFabrique nil: a TBinaryFormatter).
  explicit TNetFichierParametresKS(TNetBase* ANetBase, TFabriqueFormateurFichier AFabrique = nullptr);

  void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) override;

  // The section alone over AFormateur for the planning base ABase (what the
  // two above do); raise on failure.
  static void LireSection(TNetBaseKS& ABase, IFormatter* AFormateur);
  static void EcrireSection(TNetBaseKS& ABase, IFormatter* AFormateur);
};

}  // namespace ks

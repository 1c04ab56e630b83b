/*
 * Works out where the external files of a base live, one root and one sub-folder for each kind.
 * Initialiser does the work: it settles the two root folders from the base's name, empties the
 * association of kinds, then refills it from a fixed list. InfosGenre and RepertoireTransaction
 * only read what it left, so it must run first, and again when the base changes name. The general
 * class holds the association and its ownership; the derived one chooses folders and kinds.
 */
#include "model/base/ConfigurationFichierExterneKS.h"

#include <memory>

#include "core/system/Fichiers.h"
#include "database/base/FichiersAssociesBase.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/Associations.h"

namespace ks {

// Each line gives the text behind the function ConfigurationFichierExterneKS_RS_ followed by the
// second argument, which SousRepertoireDuGenre calls. The header declares the same names, so a
// renaming has to be made in both.
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, DocJointNomRepartoire, "DocJoint")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, LettreTypeNomRepartoire, "LettreType")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, CourrierEnvoyeNomRepartoire, "LettreExp")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, RepertoireFormatImpression, "FormatImp")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, RepertoireDocumentDeStage, "DocStage")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, RepertoireRapportsImport, "RapportImport")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, RepertoirePhotos, "PHOTO")
KS_CHAINE_RESSOURCE(ConfigurationFichierExterneKS, LettreTypeOriginaux, "Originaux")

namespace configuration_fichier_externe_ks {

// The configured kinds in ascending order; the program's originals apart.
constexpr uint32_t cGenresConfigures[] = {GenreDocumentJoint,   GenreLettreType,      GenreCourrierEnvoye,
                                          GenreFormatImpression, GenreRepertoireBase,  GenreRapportDImport,
                                          GenreDocumentDeStage,
                                          GenrePhoto,            GenreLettreTypeOriginale};

}  // namespace configuration_fichier_externe_ks

// ---------------------------------------------------------------------------

TConfigurationFichierExterne::TConfigurationFichierExterne(TBaseXiKS* ABase)
    : TObjetInterfacable(true), FBase(ABase), FGenres(Nouveau<TAssociationCardinalObjet>(true, false)) {}

// Defined here because the header only forward-declares TAssociationCardinalObjet, whose full type
// is known in this file.
TConfigurationFichierExterne::~TConfigurationFichierExterne() = default;

// The association keeps plain objects, hence the cast, which also turns nil into nil. The result
// still belongs to the association: do not free it, nor keep it across ViderGenres or a new
// declaration of that kind.
TInfosGenreFichierExterne* TConfigurationFichierExterne::InfosGenre(uint32_t AGenre) {
  return dynamic_cast<TInfosGenreFichierExterne*>(FGenres->GetValeur(AGenre));
}

TAssociationCardinalObjet* TConfigurationFichierExterne::Genres() { return FGenres.get(); }

void TConfigurationFichierExterne::PreparerGenre(TInfosGenreFichierExterne*) {}

// Takes ownership of AInfos from the call on.
void TConfigurationFichierExterne::DeclarerGenre(TInfosGenreFichierExterne* AInfos) {
  // Held here so that it is freed if PreparerGenre or SetValeur throws.
  std::unique_ptr<TInfosGenreFichierExterne> infos(AInfos);
  PreparerGenre(infos.get());
  // The kind is read after PreparerGenre, so an override that changes it has the object stored
  // under the new number.
  FGenres->SetValeur(infos->Genre(), infos.get());
  // Let go only once the association has it; without this line the object would be freed twice.
  infos.release();
}

void TConfigurationFichierExterne::ViderGenres() { FGenres->ViderAssociation(); }

// ---------------------------------------------------------------------------

TConfigurationFichierExterneKS::TConfigurationFichierExterneKS(TBaseXiKS* ABase, const QString& ARepertoireProgramme)
    : TConfigurationFichierExterne(ABase), FRepertoireProgrammeDonne(ARepertoireProgramme) {}

// The folder given at construction stays in its own field, so an empty one remains empty and
// RepertoireExecutable() is asked again at each call.
void TConfigurationFichierExterneKS::DefinirRepertoires(const QString& ANomBase) {
  FRepertoireCompagnon = RepertoireAssocieBase(ANomBase);
  FRepertoireProgramme = FRepertoireProgrammeDonne.isEmpty() ? RepertoireExecutable() : FRepertoireProgrammeDonne;
}

void TConfigurationFichierExterneKS::Initialiser(const QString& ANomBase) {
  // Must come before the loop, which gives these folders to the kinds as their roots.
  DefinirRepertoires(ANomBase);
  // Makes a second call start afresh: no kind keeps a root taken from the former base name.
  ViderGenres();
  for (const uint32_t genre : configuration_fichier_externe_ks::cGenresConfigures) {
    auto infos = std::make_unique<TInfosGenreFichierExterne>();
    infos->SetGenre(genre);
    // For /Plannings/Lycee.kal, kind 1 gets the root /Plannings/Lycee and the sub-folder DocJoint;
    // kind 11 alone gets the program's folder, with Originaux.
    infos->SetRepertoireRacinePrincipal(genre == GenreLettreTypeOriginale ? FRepertoireProgramme
                                                                          : FRepertoireCompagnon);
    // Declared inside the loop so that it starts empty for each kind. A kind listed without a case
    // in SousRepertoireDuGenre would get an empty sub-folder, not the one of the kind before it.
    QString sousRepertoire;
    SousRepertoireDuGenre(genre, sousRepertoire);
    infos->SetSousRepertoireGenre(sousRepertoire);
    DeclarerGenre(infos.release());
  }
}

void TConfigurationFichierExterneKS::RepertoireTransaction(QString& ARepertoire) {
  // Uses the folder set by Initialiser: /Plannings/Lycee gives /Plannings/Lycee/_SysTransaction.
  // Before that call FRepertoireCompagnon is empty and the path names no base.
  ARepertoire = TPath::Make(FRepertoireCompagnon, QStringLiteral("_SysTransaction"));
}

void TConfigurationFichierExterneKS::SousRepertoireDuGenre(uint32_t AGenre, QString& ARepertoire) {
  switch (AGenre) {
    case GenreDocumentJoint:
      ARepertoire = ConfigurationFichierExterneKS_RS_DocJointNomRepartoire();
      break;
    case GenreLettreType:
      ARepertoire = ConfigurationFichierExterneKS_RS_LettreTypeNomRepartoire();
      break;
    case GenreCourrierEnvoye:
      ARepertoire = ConfigurationFichierExterneKS_RS_CourrierEnvoyeNomRepartoire();
      break;
    case GenreFormatImpression:
      ARepertoire = ConfigurationFichierExterneKS_RS_RepertoireFormatImpression();
      break;
    case GenreRepertoireBase:
      // Cleared explicitly, unlike the default case: the caller's string may hold an earlier name,
      // and this kind's files sit directly in the root.
      ARepertoire.clear();
      break;
    case GenreRapportDImport:
      ARepertoire = ConfigurationFichierExterneKS_RS_RepertoireRapportsImport();
      break;
    case GenreDocumentDeStage:
      ARepertoire = ConfigurationFichierExterneKS_RS_RepertoireDocumentDeStage();
      break;
    case GenrePhoto:
      ARepertoire = ConfigurationFichierExterneKS_RS_RepertoirePhotos();
      break;
    case GenreLettreTypeOriginale:
      ARepertoire = ConfigurationFichierExterneKS_RS_LettreTypeOriginaux();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------

Ptr<IConfigurationFichierExterne> TInstanciateurConfigurationFichierExterneKS::CreerConfiguration() {
  // The configuration comes back without any kind; Initialiser has yet to be called on it. If the
  // instantiator's base is not a TBaseXiKS, the cast gives nil and the configuration's Base() is
  // nil.
  return Ptr<IConfigurationFichierExterne>(
      Nouveau<TConfigurationFichierExterneKS>(dynamic_cast<TBaseXiKS*>(Base()), FRepertoireProgramme));
}

KS_CLASSE_DEFINIE(TConfigurationFichierExterne)
KS_CLASSE_DEFINIE(TConfigurationFichierExterneKS)
KS_CLASSE_DEFINIE(TInstanciateurConfigurationFichierExterneKS)

}  // namespace ks

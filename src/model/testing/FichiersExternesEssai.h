// The configuration of the external files' kinds as the product declares
// them, standing for the product's over a temporary folder: kinds 1 to 5 and
// 9 to 11 with their sub-folders ("DocJoint", "LettreType", "LettreExp",
// "FormatImp", none, "DocStage", "PHOTO", "Originaux"), empty options; the
// base's files under "<folder>/Fichiers", the program's templates (kind 11)
// under "<folder>/Programme", transactions in "<folder>/Fichiers/_SysTransaction".
// Initialiser records the base's name it was given. Only tests and benchmarks
// include this folder.
#pragma once

#include <QString>
#include <QStringList>

#include "core/objects/ObjetInterfacable.h"
#include "model/conteneurs/Associations.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks::test {

class TConfigurationFichierExterneEssai : public TObjetInterfacable, public virtual IConfigurationFichierExterne {
  KS_CLASSE(TConfigurationFichierExterneEssai, TObjetInterfacable)
  KS_INTERFACES(IConfigurationFichierExterne)
 public:
  explicit TConfigurationFichierExterneEssai(const QString& ADossier)
      : TObjetInterfacable(true), FDossier(ADossier), FGenres(Nouveau<TAssociationCardinalObjet>(true, false)) {}

  TInfosGenreFichierExterne* InfosGenre(uint32_t AGenre) override {
    return static_cast<TInfosGenreFichierExterne*>(FGenres->GetValeur(AGenre));
  }
  TAssociationCardinalObjet* Genres() override { return FGenres.get(); }
  void Initialiser(const QString& ANomBase) override {
    NomsBase.append(ANomBase);
    FGenres->ViderAssociation();
    const QString base = FDossier + QStringLiteral("/Fichiers");
    const char* sousRepertoires[] = {"DocJoint", "LettreType", "LettreExp", "FormatImp", "", "DocStage", "PHOTO",
                                     "Originaux"};
    const uint32_t genres[] = {1, 2, 3, 4, 5, 9, 10, 11};
    for (int i = 0; i < 8; ++i) {
      auto* infos = new TInfosGenreFichierExterne;
      infos->SetGenre(genres[i]);
      infos->SetRepertoireRacinePrincipal(genres[i] == 11 ? FDossier + QStringLiteral("/Programme") : base);
      infos->SetSousRepertoireGenre(QString::fromLatin1(sousRepertoires[i]));
      FGenres->SetValeur(genres[i], infos);
    }
  }
  void RepertoireTransaction(QString& ARepertoire) override {
    ARepertoire = FDossier + QStringLiteral("/Fichiers/_SysTransaction");
  }

  QStringList NomsBase;

 private:
  QString FDossier;
  Ptr<TAssociationCardinalObjet> FGenres;
};

// Makes a test configuration over ADossier; its kinds are declared when the
// table is told the base's file (InitialiserConfiguration).
class TInstanciateurConfigurationFichierExterneEssai : public TInstanciateurConfigurationFichierExterne {
  KS_CLASSE(TInstanciateurConfigurationFichierExterneEssai, TInstanciateurConfigurationFichierExterne)
 public:
  TInstanciateurConfigurationFichierExterneEssai(TBaseXi* ABase, const QString& ADossier)
      : TInstanciateurConfigurationFichierExterne(ABase), FDossier(ADossier) {}
  Ptr<IConfigurationFichierExterne> CreerConfiguration() override {
    ++NombreCreees;
    return Ptr<IConfigurationFichierExterne>(Nouveau<TConfigurationFichierExterneEssai>(FDossier));
  }
  int32_t NombreCreees = 0;

 private:
  QString FDossier;
};

}  // namespace ks::test

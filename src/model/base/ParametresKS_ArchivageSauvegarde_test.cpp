/*
 * Checks the archive set and the two backup sets from every side on which their fields show:
 * recorded setters, defaults, folders, stored bytes, replayed commands and SQL columns. Most tests
 * build a CoteParametresKS, give its sets a base file where folders matter, and initialise the new
 * base's parameters before touching a set. The modifications and events the side collects then
 * tell a change made through a setter from a value assigned directly. Dates are day numbers whose
 * fraction is the time of day.
 */
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/system/Fichiers.h"
#include "core/testing/ApplicationTest.h"
#include "model/testing/SettersKSEssai.h"

namespace ks {
namespace {

using test::CasSetterKS;
using test::CoteParametresKS;

TParametresArchivage* ArchivageDe(CoteParametresKS& ACote) {
  return ACote.Jeu<TParametresArchivage>(TypeParametresKS::pkArchivage);
}
// The slot is an argument because two of them, the ordinary backup and the single-workstation one,
// hold a set of this class.
TParametresCPSauvegarde* SauvegardeDe(CoteParametresKS& ACote, TypeParametresKS ASlot) {
  return ACote.Jeu<TParametresCPSauvegarde>(ASlot);
}

// A line gives the call, the number the setter is recorded under, the names of its arguments and
// the key published afterwards.
TEST(ParametresKS_Archivage, ChaqueSetterEnregistreSonNumeroSonArgumentEtPublieSaCle) {
  // The setters are on the read-write interface while the checker passes the base class, hence the
  // cast; it takes for granted that the set implements the interface.
  auto rw = [](TParametresBase& p) -> IParametresArchivageRW& { return *dynamic_cast<IParametresArchivageRW*>(&p); };
  // The values differ from a new base's defaults (false for true, 3 for 15, 12:00 for 08:00), so a
  // call always asks for a real change. The numbers travel in the commands: the 1 of
  // SetOptionsArchivage is the setter number in the bytes of UnMPDOptionsOctetParOctetEtRejoue.
  const CasSetterKS cas[] = {
      {[&](TParametresBase& p) { rw(p).SetArchivageActif(false); }, 0, {"AArchivageActif"}, "ARCHIVAGEACTIF"},
      {[&](TParametresBase& p) { rw(p).SetOptionsArchivage({TypeOptionArchivage::oaAChaqueOuverture}); }, 1,
       {"AOptionsArchivage"}, "OPTIONSARCHIVAGE"},
      {[&](TParametresBase& p) { rw(p).SetHeureArchivage(0.5); }, 2, {"AHeureArchivage"}, "HEUREARCHIVAGE"},
      {[&](TParametresBase& p) { rw(p).SetNombreArchivesMax(3); }, 3, {"ANombreArchivesMax"}, "NOMBREARCHIVESMAX"},
      {[&](TParametresBase& p) { rw(p).SetRepertoireArchivage("/srv/arch"); }, 4, {"ARepertoireArchivage"},
       "REPERTOIREARCHIVAGE"},
      {[&](TParametresBase& p) { rw(p).SetDateProchainArchivage(45000.25); }, 5, {"ADateProchainArchivage"},
       "DATEPROCHAINARCHIVAGE"},
      {[&](TParametresBase& p) { rw(p).SetAvecPhoto(true); }, 6, {"AAvecPhoto"}, "AVECPHOTO"},
      {[&](TParametresBase& p) { rw(p).SetAvecDocJoint(true); }, 7, {"AAvecDocJoint"}, "AVECDOCJOINT"},
      {[&](TParametresBase& p) { rw(p).SetAvecLettreType(true); }, 8, {"AAvecLettreType"}, "AVECLETTRETYPE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkArchivage, cas);
}

TEST(ParametresKS_Sauvegarde, ChaqueSetterEnregistreSonNumeroSonArgumentEtPublieSaCle) {
  auto rw = [](TParametresBase& p) -> IParametresSauvegardeRW& { return *dynamic_cast<IParametresSauvegardeRW*>(&p); };
  const CasSetterKS cas[] = {
      {[&](TParametresBase& p) { rw(p).SetSauvegardeActive(false); }, 0, {"ASauvegardeActive"}, "SAUVEGARDEACTIVE"},
      {[&](TParametresBase& p) { rw(p).SetFrequenceSauvegarde(6); }, 1, {"AFrequenceSauvegarde"},
       "FREQUENCESAUVEGARDE"},
      {[&](TParametresBase& p) { rw(p).SetRepertoireSauvegarde("/srv/sauv"); }, 2, {"ARepertoireSauvegarde"},
       "REPERTOIRESAUVEGARDE"},
      {[&](TParametresBase& p) { rw(p).SetCompteurDerniereSauvegarde(4); }, 3, {"ACompteurDerniereSauvegarde"},
       "COMPTEURDERNIERESAUVEGARDE"},
      {[&](TParametresBase& p) { rw(p).SetDateDerniereSauvegarde(45000.25); }, 4, {"ADateDerniereSauvegarde"},
       "DATEDERNIERESAUVEGARDE"},
  };
  // The whole table goes to the ordinary backup; the other slot gets only the line at index 3,
  // SetCompteurDerniereSauvegarde.
  test::VerifierSettersKS(TypeParametresKS::pkSauvegarde, cas);
  // The single-workstation set announces under its own class.
  test::VerifierSettersKS(TypeParametresKS::pkSauvegardeMonoposte, std::span(cas).subspan(3, 1));
}

// Defaults at a clock of 08:30: next archive today at 08:00, or tomorrow
// when adjusted, since 08:00 is past; folders next to the base's file
// without a folder manager, in the manager's folders with one.
TEST(ParametresKS_Archivage, LesDefautsSuiventLHorlogeLeFichierDeLaBaseEtLeGestionnaireDeDossiers) {
  CoteParametresKS cote;  // Thursday 14 March 2024, 08:30 (45365)
  // The file is given before the parameters are initialised, because the default folders are
  // worked out from it at that moment: "/srv/bases/Lycee.kal" gives "/srv/bases/Archives".
  for (TypeParametresKS slot :
       {TypeParametresKS::pkArchivage, TypeParametresKS::pkSauvegarde, TypeParametresKS::pkSauvegardeMonoposte})
    cote.persistances.at(slot)->Fichier = QStringLiteral("/srv/bases/Lycee.kal");
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresArchivage& a = *ArchivageDe(cote);
  TypeParametresArchivage v;
  a.GetRec(v);
  EXPECT_TRUE(v.ArchivageActif);
  EXPECT_EQ(v.OptionsArchivage, TypeOptionsArchivage{TypeOptionArchivage::oaQuotidien});
  // A third of a day is 08:00.
  EXPECT_EQ(double(v.HeureArchivage), 1.0 / 3.0);
  EXPECT_EQ(v.NombreArchivesMax, 15);
  EXPECT_EQ(v.RepertoireArchivage, "/srv/bases/Archives");
  // Today at 08:00, although the clock already says 08:30: initialising a new base does not move a
  // past time forward.
  EXPECT_EQ(double(v.DateProchainArchivage), 45365.0 + 1.0 / 3.0);
  EXPECT_FALSE(v.AvecPhoto || v.AvecDocJoint || v.AvecLettreType);
  // With true, a time already past goes to the next day, from 45365 to 45366, at the same hour.
  a.InitialiserAvecValeursParDefaut(true);
  EXPECT_EQ(double(a.GetDateProchainArchivage()), 45366.0 + 1.0 / 3.0) << "08:00 is past: tomorrow";

  TypeParametresSauvegarde s;
  SauvegardeDe(cote, TypeParametresKS::pkSauvegarde)->GetRec(s);
  EXPECT_TRUE(s.SauvegardeActive);
  EXPECT_EQ(s.FrequenceSauvegarde, 24);
  EXPECT_EQ(s.RepertoireSauvegarde, "/srv/bases/Sauvegardes");
  EXPECT_EQ(s.CompteurDerniereSauvegarde, 0);
  EXPECT_EQ(double(s.DateDerniereSauvegarde), 0.0);
  // Both backup sets start from the same parent, and only the last name keeps their files apart.
  EXPECT_EQ(SauvegardeDe(cote, TypeParametresKS::pkSauvegardeMonoposte)->GetRepertoireSauvegarde(),
            "/srv/bases/SauvegardesMonoposte");
  // Only the parent is replaced: the set adds its own folder name to the one given, and the base's
  // file plays no part.
  EXPECT_EQ(SauvegardeDe(cote, TypeParametresKS::pkSauvegarde)->GetRepertoireSauvegardeDans("/mnt/copies"),
            "/mnt/copies/Sauvegardes");
  for (TypeParametresKS slot :
       {TypeParametresKS::pkArchivage, TypeParametresKS::pkSauvegarde, TypeParametresKS::pkSauvegardeMonoposte})
    EXPECT_TRUE(cote.Modifications(slot).empty()) << "defaults are assigned directly";
  // No event either, although InitialiserAvecValeursParDefaut has been called on a set already in
  // use.
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());

  {
    // Registered for this block only. The last check of the test needs the manager gone again.
    test::TEnregistrementGestionnaireRepertoireTest gestionnaire;
    gestionnaire.Gestionnaire->Repertoires.insert(QStringLiteral("ARCHIVAGE"), QStringLiteral("/var/ks/archives"));
    EXPECT_EQ(a.GetRepertoireArchivageParDefaut(), "/var/ks/archives/Archives");
    // Having a manager is not enough: without an entry for its key, the set goes back to the
    // folder of the base's file.
    EXPECT_EQ(SauvegardeDe(cote, TypeParametresKS::pkSauvegarde)->GetRepertoireSauvegardeParDefaut(),
              "/srv/bases/Sauvegardes")
        << "the manager holds no backup folder";
    // One key serves both backup sets; the single-workstation one still adds its own folder name.
    gestionnaire.Gestionnaire->Repertoires.insert(QStringLiteral("SAUVEGARDE"), QStringLiteral("/var/ks/sauv"));
    EXPECT_EQ(SauvegardeDe(cote, TypeParametresKS::pkSauvegardeMonoposte)->GetRepertoireSauvegardeParDefaut(),
              "/var/ks/sauv/SauvegardesMonoposte");
  }
  // With nothing left to start from, the default is the bare name, a relative path.
  cote.persistances.at(TypeParametresKS::pkArchivage)->Fichier.clear();
  EXPECT_EQ(a.GetRepertoireArchivageParDefaut(), "Archives") << "neither manager nor base file";
}

// VerifierRepertoireArchivage and VerifierRepertoireSauvegarde look only at whether the folder is
// empty. Whether a folder is usable on this host is the matter of
// GetRepertoireArchivageAccessible, tested next.
TEST(ParametresKS_Archivage, LaVerificationDuDossierNeChangeQuUnDossierVideEtLeCree) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  CoteParametresKS cote;
  // The subfolder "base" is not created here, so the default folder can only appear if its parent
  // is made with it.
  cote.persistances.at(TypeParametresKS::pkArchivage)->Fichier = dossier.filePath(QStringLiteral("base/Lycee.kal"));
  cote.persistances.at(TypeParametresKS::pkSauvegarde)->Fichier = dossier.filePath(QStringLiteral("base/Lycee.kal"));
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresArchivage& a = *ArchivageDe(cote);
  TParametresCPSauvegarde& s = *SauvegardeDe(cote, TypeParametresKS::pkSauvegarde);

  // A folder set is kept, even one that does not exist.
  a.SetRepertoireArchivage(dossier.filePath(QStringLiteral("absent")));
  a.VerifierRepertoireArchivage();
  EXPECT_EQ(a.GetRepertoireArchivage(), dossier.filePath(QStringLiteral("absent")));
  // The check did not create it either: creation is for the default folder alone.
  EXPECT_FALSE(TDirectory::Exists(dossier.filePath(QStringLiteral("absent"))));
  // Not empty, so it is kept as it stands, even where such a path can't exist.
  s.SetRepertoireSauvegarde(QStringLiteral("D:\\Sauvegardes"));
  s.VerifierRepertoireSauvegarde();
  EXPECT_EQ(s.GetRepertoireSauvegarde(), "D:\\Sauvegardes");

  // An empty one becomes the default folder, created with its parents.
  cote.persistances.at(TypeParametresKS::pkArchivage)->Modifications.clear();
  cote.evenements.Recus.clear();
  a.SetRepertoireArchivage(QString());
  // Setting the empty folder publishes an event of its own. It is cleared here so that the
  // expectation below sees only what the check does.
  cote.evenements.Recus.clear();
  a.VerifierRepertoireArchivage();
  EXPECT_EQ(a.GetRepertoireArchivage(), dossier.filePath(QStringLiteral("base/Archives")));
  EXPECT_TRUE(TDirectory::Exists(a.GetRepertoireArchivage()));
  EXPECT_TRUE(cote.evenements.Recus.isEmpty()) << "set directly";
  s.SetRepertoireSauvegarde(QString());
  s.VerifierRepertoireSauvegarde();
  EXPECT_EQ(s.GetRepertoireSauvegarde(), dossier.filePath(QStringLiteral("base/Sauvegardes")));
  EXPECT_TRUE(TDirectory::Exists(s.GetRepertoireSauvegarde()));
}

// A folder written for Windows, read from an older base, names no folder of
// this host: the administration takes the default folder instead, and
// never makes a folder named "D:\Archives" under the current one.
TEST(ParametresKS_Archivage, UnDossierWindowsOuInaccessibleRetombeSurLeDossierParDefaut) {
  // The base's file lies directly in the temporary folder, so the default is its "Archives", which
  // does not exist yet; "copies" is made beforehand as the one usable folder.
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  CoteParametresKS cote;
  cote.persistances.at(TypeParametresKS::pkArchivage)->Fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresArchivage& a = *ArchivageDe(cote);
  const QString defaut = dossier.filePath(QStringLiteral("Archives"));
  const QString existant = dossier.filePath(QStringLiteral("copies"));
  ASSERT_TRUE(QDir().mkpath(existant));

  struct Cas {
    QString Stocke;
    QString Attendu;
  };
  // Drive letter with either slash, network share, missing folder of this host and empty text all
  // lead to the default; only the existing folder is answered as stored.
  const Cas cas[] = {{QStringLiteral("D:\\Archives"), defaut},
                     {QStringLiteral("c:/Archives"), defaut},
                     {QStringLiteral("\\\\serveur\\partage\\Archives"), defaut},
                     {dossier.filePath(QStringLiteral("absent")), defaut},
                     {QString(), defaut},
                     {existant, existant}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Stocke.toStdString());
    a.SetRepertoireArchivage(c.Stocke);
    EXPECT_EQ(a.GetRepertoireArchivageAccessible(), c.Attendu);
    // The fallback is an answer, not a change: the set still holds what was stored, whichever
    // folder was answered.
    EXPECT_EQ(a.GetRepertoireArchivage(), c.Stocke) << "the stored folder is left as it is";
  }
  // The test never made this folder, so a fallback did.
  EXPECT_TRUE(TDirectory::Exists(defaut));
  // Where a backslash is an ordinary character, this path would be an entry of the current folder
  // with that very name.
  EXPECT_FALSE(TPath::Exists(QStringLiteral("D:\\Archives")));
  // A letter followed by a colon is enough, with or without a slash after it ("z:", "x:y"); so are
  // two leading backslashes.
  for (const char* chemin : {"D:\\x", "z:", "x:y", "\\\\hote\\x"}) EXPECT_TRUE(CheminWindowsAbsolu(QString::fromLatin1(chemin)));
  // The colon must come second and follow an ASCII letter. These are decoded as UTF-8 so that "é:"
  // is two characters; read as Latin-1, the colon would be third and the case would test something
  // else.
  for (const char* chemin : {"/srv/x", "./C:", "Archives", "", "é:"})
    EXPECT_FALSE(CheminWindowsAbsolu(QString::fromUtf8(chemin))) << chemin;
}

// The stored blocks of these sets are their images: each field with its width.
TEST(ParametresKS_Archivage, LesImagesSontLesBlocsStockes) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresArchivage& a = *ArchivageDe(cote);
  a.SetOptionsArchivage({TypeOptionArchivage::oaAChaqueOuverture, TypeOptionArchivage::oaAPremiereOuverture});
  a.SetHeureArchivage(0.5);
  a.SetRepertoireArchivage(QStringLiteral("/é"));
  a.SetDateProchainArchivage(45365.5);
  a.SetAvecDocJoint(true);
  // Fields follow one another without name, number or padding, low byte first, so their order and
  // widths are the format: inserting or widening one makes the blocks already stored unreadable. A
  // text's length counts its UTF-8 bytes, 3 for "/é". The options are 1 + 4 = 5.
  EXPECT_EQ(test::ImageRollbackKS(a).toHex(' ').toUpper(),
            "01 "                        // ArchivageActif
            "05 00 00 00 "               // OptionsArchivage: bits 0 and 2
            "00 00 00 00 00 00 E0 3F "   // HeureArchivage 12:00
            "0F 00 00 00 "               // NombreArchivesMax 15
            "03 00 00 00 2F C3 A9 "      // RepertoireArchivage "/é"
            "00 00 00 00 B0 26 E6 40 "   // DateProchainArchivage 45365.5
            "00 01 00");                 // AvecPhoto, AvecDocJoint, AvecLettreType

  TParametresCPSauvegarde& s = *SauvegardeDe(cote, TypeParametresKS::pkSauvegardeMonoposte);
  s.SetFrequenceSauvegarde(6);
  s.SetRepertoireSauvegarde(QStringLiteral("/s"));
  // 258 is 0x0102: its two different bytes show the byte order, which a small number would not.
  s.SetCompteurDerniereSauvegarde(258);
  s.SetDateDerniereSauvegarde(0.75);
  const QByteArray image = test::ImageRollbackKS(s);
  EXPECT_EQ(image.toHex(' ').toUpper(),
            "01 "                        // SauvegardeActive
            "06 00 00 00 "               // FrequenceSauvegarde
            "02 00 00 00 2F 73 "         // RepertoireSauvegarde "/s"
            "02 01 00 00 "               // CompteurDerniereSauvegarde 258
            "00 00 00 00 00 00 E8 3F");  // DateDerniereSauvegarde

  // Read back into a set that belongs to no base, so the values can come only from the image.
  Detenu<TParametresSauvegardeMonoposte> relu = NouveauDetenu<TParametresSauvegardeMonoposte>();
  ASSERT_TRUE(test::LireOctets(*relu, image));
  EXPECT_EQ(relu->GetCompteurDerniereSauvegarde(), 258);
  EXPECT_EQ(relu->GetRepertoireSauvegarde(), "/s");
}

// The options travel as the Cardinal of their bits: {0, 2} is 5.
TEST(ParametresKS_Archivage, UnMPDOptionsOctetParOctetEtRejoue) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  ArchivageDe(serveur)->SetOptionsArchivage(
      {TypeOptionArchivage::oaAChaqueOuverture, TypeOptionArchivage::oaAPremiereOuverture});
  const auto& modifications = serveur.Modifications(TypeParametresKS::pkArchivage);
  // Exactly one: the defaults assigned just before recorded nothing, so only the setter's call is
  // there.
  ASSERT_EQ(modifications.size(), 1u);
  const TByteDynArray ecrits =
      serveur.Octets(serveur.Commande(modifications[0], QStringLiteral("PRMARCHV")).get());
  // Each text is preceded by its length on four bytes: 09 for "PARAMBASE", 0x11 = 17 for
  // "AOptionsArchivage", 0x12 = 18 for "TPARAMETRECARDINAL". The argument's name and type travel
  // with its value, so renaming either one changes the bytes exchanged.
  const QByteArray attendu = QByteArray::fromHex(
      "02000000 4D50"                                    // "MP"
      "09000000 504152414D42415345"                      // "PARAMBASE"
      "08000000 50524D4152434856"                        // "PRMARCHV"
      "01000000"                                         // setter 1
      "01000000"                                         // one parameter
      "11000000 414F7074696F6E73417263686976616765"      // "AOptionsArchivage"
      "12000000 54504152414D4554524543415244494E414C"    // "TPARAMETRECARDINAL"
      "05000000");                                       // {oaAChaqueOuverture, oaAPremiereOuverture}
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size())).toHex(' ').toUpper(),
            attendu.toHex(' ').toUpper());

  // The client starts from the same defaults, with the daily option alone, so the options found
  // below can come only from the replayed command.
  CoteParametresKS client;
  client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  // A replay that goes through answers false.
  EXPECT_FALSE(client.lecteur->LireCommandes(ecrits));
  EXPECT_EQ(ArchivageDe(client)->GetOptionsArchivage(),
            (TypeOptionsArchivage{TypeOptionArchivage::oaAChaqueOuverture, TypeOptionArchivage::oaAPremiereOuverture}));
  // Unlike the defaults, a replayed setter publishes its key, and it does so once.
  EXPECT_EQ(client.evenements.Recus, QStringList{"TParametresArchivage/ApresModification/OPTIONSARCHIVAGE"});
}

TEST(ParametresKS_Archivage, LesTablesSQLDesArchivesEtDesSauvegardes) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  // Changed from the default so that the OPTIONS column has two bits to show.
  ArchivageDe(cote)->SetOptionsArchivage(
      {TypeOptionArchivage::oaAChaqueOuverture, TypeOptionArchivage::oaAPremiereOuverture});
  struct Cas {
    TypeParametresKS Slot;
    const char* Table;
    QStringList Colonnes;
  };
  // The columns are listed in the order of the fields in the stored image. Several names are
  // shorter than the published keys, such as REPERTOIREARCH for REPERTOIREARCHIVAGE, so neither
  // list can be drawn from the other.
  const Cas cas[] = {
      {TypeParametresKS::pkArchivage,
       "KAL_PARAM_BASE_ARCHIVAGE",
       {"ARCHIVAGEACTIF", "OPTIONS", "HEUREARCHIVAGE", "NOMBREARCHIVESMAX", "REPERTOIREARCH", "DATEPROCHAINARCH",
        "AVECPHOTO", "AVECDOCJOINT", "AVECLETTRETYPE"}},
      {TypeParametresKS::pkSauvegarde,
       "KAL_PARAM_BASE_SAUVEGARDE",
       {"SAUVEGARDEACTIVE", "FREQUENCESAUV", "REPERTOIRESAUV", "COMPTEURSAUV", "DATEDERNIERESAUV"}},
      {TypeParametresKS::pkSauvegardeMonoposte,
       "KAL_PARAM_BASE_SAUVEGARDE_MONOPOSTE",
       {"SAUVEGARDEACTIVE", "FREQUENCESAUV", "REPERTOIRESAUV", "COMPTEURSAUV", "DATEDERNIERESAUV"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    // The SQL side is a separate interface of the set, asked for through the slot.
    Ptr<IGestionStructureParam> sql = Supports<IGestionStructureParam>(cote.base->Parametres(c.Slot));
    ASSERT_TRUE(sql);
    TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
    ASSERT_TRUE(sql->DeclarerStructureSQL({}, &table));
    EXPECT_EQ(table.NomTable(), c.Table);
    EXPECT_EQ(sql->NombreLignesSQL(), 1);
    TDictionnaireStructureChamp colonnes;
    QStringList noms;
    // The dictionary receives the table's own fields, not new ones, which is why the values filled
    // in through it are read from the table below.
    for (int32_t i = 0; i < table.NombreChamps(); ++i) {
      noms << table.GetChampDepuisIndex(i)->Nom();
      colonnes.Add(table.GetChampDepuisIndex(i));
    }
    EXPECT_EQ(noms, c.Colonnes);
    sql->RemplirValeursSQL(colonnes, 1);
    if (c.Slot == TypeParametresKS::pkArchivage) {
      // Values come out as text. 5 is the sum of bits 0 and 2 set above; 15 and 24 are defaults
      // left alone.
      EXPECT_EQ(table.GetChampDepuisNom("OPTIONS")->GetValeur(), "5");
      EXPECT_EQ(table.GetChampDepuisNom("NOMBREARCHIVESMAX")->GetValeur(), "15");
      EXPECT_EQ(table.GetChampDepuisNom("REPERTOIREARCH")->GetDeclaration(), "VARCHAR (255)");
    } else {
      EXPECT_EQ(table.GetChampDepuisNom("FREQUENCESAUV")->GetValeur(), "24");
    }
  }
}

}  // namespace
}  // namespace ks

// The export to the school-records product on a planning base made through
// the real services, every file read back by dbfread.
#include "importexport/velmara/ExportVelmara.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <QTemporaryDir>

#include "importexport/formats/FluxImportExport.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/tables/TableKS_Cours.h"
#include "database/xi/XiClientServeur.h"
#include "importexport/testing/LecteurDbfEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"

namespace ks {
namespace export_velmara_test {
using test::TPlanningImportEssai;

// A place is worth 60 / 4 = 15 minutes. Place 41 is day 1, slot 1: 1440 + 480 + 15 = 1935. Place
// 199 is the last of the week, day 4, slot 39: 5760 + 480 + 585 = 6825. Place 200 is the first one
// past the week.
TEST(ExportVelmara, MinutesDesPlacesEtDesDurees) {
  // Four places an hour, 40 a day, five days; the first label at 08:00.
  const TGrilleVelmara grille{40, 4, 200, 480};
  struct Cas {
    int32_t Place;
    int64_t Minutes;
  };
  for (const Cas c : {Cas{0, 480}, Cas{40, 1920}, Cas{41, 1935}, Cas{199, 5 * 1440 - 1440 + 480 + 39 * 15},
                      Cas{200, 4294967295LL}, Cas{-1, 4294967295LL}}) {
    SCOPED_TRACE(c.Place);
    EXPECT_EQ(MinutesDePlace(grille, c.Place), c.Minutes);
  }
  // Six places make 6 x 15 = 90 minutes; a negative duration counts as none instead of giving
  // negative minutes.
  for (const auto& [duree, minutes] : {std::pair{0, 0}, {-3, 0}, {1, 15}, {6, 90}}) EXPECT_EQ(MinutesDeDuree(grille, duree), minutes);
  // With 0 places an hour the figure 60 / 0 must not be computed, so the duration is 0 whatever
  // its length.
  EXPECT_EQ(MinutesDeDuree(TGrilleVelmara{}, 4), 0);  // a grid without hours
}

// A label that reads gives hour x 60 + minute: " 13:05 " is 13 x 60 + 5 = 785, spaces ignored.
// 24:00 and 8:60 are each one past their range. The hour 2147483647 would overflow 32 bits once
// multiplied by 60, so it has to be refused by its range first.
TEST(ExportVelmara, DebutDeGrilleDuPremierLibelle) {
  for (const auto& [libelle, minute] : {std::pair{"08:00", 480}, {"7:45", 465}, {" 13:05 ", 785}, {"", 0},
                                        {"8h00", 480}, {"08h30", 510}, {"8h", 480}, {"aa:bb", 0}, {"h30", 0}, {"24:00", 0}, {"8:60", 0},
                                        {"-1:30", 0}, {"2147483647:59", 0}}) {
    SCOPED_TRACE(libelle);
    EXPECT_EQ(CalculerDebutGrille(QString::fromLatin1(libelle)), minute);
  }
}

// A base with what each file shows: subjects, a teacher, three groups, a
// class with a partition and its TD, a room, students in the class and a group.
struct BaseVelmara : TPlanningImportEssai {
  // These members are initialised in the order they are declared, and each call creates rows:
  // Seconde must stay before Part, and Part before Td, which take the earlier numbers.
  uint32_t Maths = Matiere(QStringLiteral("Mathématiques"), QStringLiteral("MATH"));
  uint32_t Prof = Professeur(QStringLiteral("Durand"), QStringLiteral("Élise"));
  uint32_t G1 = Groupe(QStringLiteral("Chorale"));
  uint32_t G2 = Groupe(QStringLiteral("Théâtre"));
  uint32_t G3 = Groupe(QStringLiteral("Échecs"));
  uint32_t Seconde = Promotion(QStringLiteral("2nde A"));
  uint32_t Part = Partition(Seconde, QStringLiteral("Langues"));
  uint32_t Td = TD(Part, QStringLiteral("Anglais"));
  uint32_t S101 = Salle(QStringLiteral("S101"));
  uint32_t Anne = Eleve(QStringLiteral("Martin"), QStringLiteral("Anne"));
  uint32_t Paul = Eleve(QStringLiteral("Petit"), QStringLiteral("Paul"));
  // Anne is put in the second group, not the first, so a student's group columns can be told apart
  // from the base's list of groups. Paul has a class and no group.
  BaseVelmara() {
    Inscrire(Anne, Seconde);
    Inscrire(Anne, G2);
    Inscrire(Paul, Seconde);
  }
};

QStringList NomsDe(const QJsonArray& AChamps) {
  QStringList noms;
  for (const QJsonValue& c : AChamps) noms << c.toObject().value("nom").toString();
  return noms;
}

// The record's value of the field ANom.
QJsonValue Valeur(const QJsonObject& AFichier, int32_t AEnregistrement, const QString& ANom) {
  // An unknown field returns a text instead of null, because null is what a blank field gives: a
  // misspelt name would otherwise pass the isNull checks. Read with toInt it gives 0, so a
  // comparison with 0 does not reveal it.
  const int32_t c = int32_t(NomsDe(AFichier.value("champs").toArray()).indexOf(ANom));
  if (c < 0) return QJsonValue(QStringLiteral("<pas de champ %1>").arg(ANom));
  return AFichier.value("enregistrements").toArray().at(AEnregistrement).toArray().at(c);
}

// Writes one base, then checks it at three levels: the fields of each file against LayoutsVelmara,
// the number of rows of the main tables, and chosen values that show how texts, references, blanks
// and dates are written.
TEST(ExportVelmara, LesVingtNeufFichiersRelusParDbfread) {
  BaseVelmara p;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  ITempsGrille* temps = p.B.ParametresTemps();
  ASSERT_NE(temps, nullptr);
  const TDateTime premiereDate = temps->PremiereDate(), derniereDate = DerniereDateAnnee(p.B);
  // Week 52 begins 51 x 7 = 357 days after the first date; strictly more means that the last date
  // lies beyond the first day of that week.
  ASSERT_GT(double(derniereDate), double(premiereDate) + 7 * 51);
  TEtatExportVelmara etat;
  etat.DateDebut = premiereDate;
  etat.DateFin = derniereDate;
  ASSERT_TRUE(EcrireFichiersVelmara(p.B, dossier.path(), etat));

  QStringList chemins;
  for (const TLayoutVelmara& l : LayoutsVelmara()) chemins << dossier.filePath(QString::fromLatin1(l.NomFichier));
  ASSERT_EQ(chemins.size(), 29);
  // Counts what is in the folder, not what was asked for, so a stray temporary or .bak file would
  // show.
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 29);
  const QJsonObject lus = test::LireFichiersDbf(chemins);

  // Every file's fields as declared: names, types, widths, no decimals.
  for (int32_t f = 0; f < 29; ++f) {
    const TLayoutVelmara& layout = LayoutsVelmara()[std::size_t(f)];
    SCOPED_TRACE(layout.NomFichier);
    const QJsonArray champs = lus.value(chemins[f]).toObject().value("champs").toArray();
    QJsonArray attendus;
    for (const TChampVelmara& c : layout.Champs) {
      // The one entry that stands for several fields: the base has three groups, so IG1, IG2 and
      // IG3 are expected at its place, each a number of width 10.
      if (QByteArrayView(c.Nom) == "IG*") {
        for (int32_t g = 1; g <= 3; ++g)
          attendus.append(QJsonObject{{"nom", QStringLiteral("IG%1").arg(g)}, {"type", "N"}, {"longueur", 10}, {"decimales", 0}});
        continue;
      }
      // A dBASE III field name holds at most 10 characters, so a longer name in the layout is read
      // back cut.
      attendus.append(QJsonObject{{"nom", QString::fromLatin1(c.Nom).left(10)},
                                  {"type", QString(QChar::fromLatin1(c.Type))},
                                  {"longueur", c.Largeur},
                                  {"decimales", 0}});
    }
    EXPECT_EQ(champs, attendus);
    // Version 3 is the mark of a dBASE III table without a memo file.
    EXPECT_EQ(lus.value(chemins[f]).toObject().value("version").toInt(), 3);
  }
  auto fichier = [&](const char* ANom) { return lus.value(dossier.filePath(QString::fromLatin1(ANom))).toObject(); };
  struct Compte {
    const char* Fichier;
    int32_t Nombre;
  };
  // The links follow from the constructor of BaseVelmara: two students in the class give two class
  // rows, and Anne's choir-free membership of "Théâtre" gives the single group row.
  for (const Compte c : {Compte{"ZOL_MATIERE.dbf", 1}, Compte{"ZOL_PROFESSEUR.dbf", 1}, Compte{"ZOL_GROUPE.dbf", 3},
                         Compte{"ZOL_CLASSE.dbf", 1},
                         Compte{"ZOL_PARTITION.dbf", 2},  // the class's options partition and "Langues"
                         Compte{"ZOL_PARTIE.dbf", 1},
                         Compte{"ZOL_SALLE.dbf", 1}, Compte{"ZOL_ELEVE.dbf", 2}, Compte{"ZOL_CONSTANTE.dbf", 1},
                         Compte{"ZOL_RELATIONCLASSEELEVE.dbf", 2}, Compte{"ZOL_RELATIONGROUPEELEVE.dbf", 1}}) {
    SCOPED_TRACE(c.Fichier);
    EXPECT_EQ(fichier(c.Fichier).value("nombre").toInt(), c.Nombre);
    EXPECT_EQ(fichier(c.Fichier).value("enregistrements").toArray().size(), c.Nombre);
  }

  // Idents as values, texts in code page 850, references by Ident.
  const QJsonObject matiere = fichier("ZOL_MATIERE.dbf");
  // The expected values are read from the base, not written here, since Idents are given out by
  // the base and are not the row numbers the helpers return.
  EXPECT_EQ(Valeur(matiere, 0, "IDENT").toInt(), int(p.B.XiMatiere()->Lire(p.Maths).Ident));
  EXPECT_EQ(Valeur(matiere, 0, "LIBELLE").toString(), QStringLiteral("Mathématiques"));
  EXPECT_EQ(Valeur(matiere, 0, "CODE").toString(), QStringLiteral("MATH"));
  const QJsonObject prof = fichier("ZOL_PROFESSEUR.dbf");
  EXPECT_EQ(Valeur(prof, 0, "PRENOM").toString(), QStringLiteral("Élise"));
  EXPECT_EQ(Valeur(prof, 0, "NBOCCUR").toInt(), 1);
  EXPECT_TRUE(Valeur(prof, 0, "DATENAIS").isNull());  // a date of 0 is blank
  const QJsonObject partie = fichier("ZOL_PARTIE.dbf");
  EXPECT_EQ(Valeur(partie, 0, "NOM").toString(), QStringLiteral("Anglais"));
  EXPECT_EQ(Valeur(partie, 0, "PARTITION").toInt(), int(p.B.XiPartition()->Lire(p.Part).Ident));
  // Either row of the file would do: both partitions belong to the same class, so the check does
  // not depend on their order.
  EXPECT_EQ(Valeur(fichier("ZOL_PARTITION.dbf"), 0, "CLASSE").toInt(), int(p.Ressource(p.Seconde).Ident));

  // A student of one group among three: IG1 is that group, IG2 and IG3 blank;
  // ICLASSE the class.
  const QJsonObject eleves = fichier("ZOL_ELEVE.dbf");
  // Rows follow the table's main index, so the test finds Anne by name instead of assuming her
  // place; with two students, 1 - anne is Paul.
  int32_t anne = Valeur(eleves, 0, "NOM").toString() == QStringLiteral("Martin") ? 0 : 1;
  // The columns are filled from the left with the student's own groups. Were they tied to the
  // groups of the base, "Théâtre", made second, could stand in IG2.
  EXPECT_EQ(Valeur(eleves, anne, "IG1").toInt(), int(p.Ressource(p.G2).Ident));
  EXPECT_TRUE(Valeur(eleves, anne, "IG2").isNull());
  EXPECT_TRUE(Valeur(eleves, anne, "IG3").isNull());
  EXPECT_EQ(Valeur(eleves, anne, "ICLASSE").toInt(), int(p.Ressource(p.Seconde).Ident));
  EXPECT_TRUE(Valeur(eleves, 1 - anne, "IG1").isNull());

  // Dates "yyyymmdd": the year's bounds.
  const QString premiere = QDate(1899, 12, 30).addDays(qint64(double(premiereDate))).toString(Qt::ISODate);
  const QString derniere = QDate(1899, 12, 30).addDays(qint64(double(derniereDate))).toString(Qt::ISODate);
  const QJsonObject constante = fichier("ZOL_CONSTANTE.dbf");
  EXPECT_EQ(Valeur(constante, 0, "PREMDATE").toString(), premiere);
  EXPECT_EQ(Valeur(constante, 0, "DERDATE").toString(), derniere);
  // Equals the first date because the state above was given that lower bound; PREMDATE comes from
  // the calendar, IMPDATE from the period asked for.
  EXPECT_EQ(Valeur(constante, 0, "IMPDATE").toString(), premiere);
  EXPECT_EQ(Valeur(constante, 0, "PLACEPARJ").toInt(), temps->GetPlacesParJour());
  const QJsonObject classes = fichier("ZOL_RELATIONCLASSEELEVE.dbf");
  EXPECT_EQ(Valeur(classes, 0, "DATEDEB").toString(), premiere);  // no entry date: the year's first
  EXPECT_EQ(Valeur(classes, 0, "DATEFIN").toString(), derniere);
}

// Covers the replacement of files already in the folder: the earlier table becomes the .bak, the
// .bak before it is lost, and a file that is not part of the export is left where it is.
TEST(ExportVelmara, UnFichierPresentDevientBak) {
  BaseVelmara p;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  auto ecrire = [&](const QString& ANom, const QByteArray& AOctets) {
    QFile f(dossier.filePath(ANom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
  };
  ecrire(QStringLiteral("ZOL_COURS.dbf"), "precedent");
  ecrire(QStringLiteral("ZOL_COURS.bak"), "plus ancien");
  ecrire(QStringLiteral("AUTRE.txt"), "autre");
  // The empty state holds no prepared course, so the export still writes its 29 files, with a
  // courses table of no rows.
  ASSERT_TRUE(EcrireFichiersVelmara(p.B, dossier.path(), {}));
  QFile bak(dossier.filePath(QStringLiteral("ZOL_COURS.bak")));
  ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
  // Holds the content of the former .dbf, not "plus ancien": one generation is kept.
  EXPECT_EQ(bak.readAll(), QByteArray("precedent"));
  // 29 + 1 + 1 = 31: a .bak appears just for the one name that already had a file.
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 31);  // 29, the .bak and the other file
  const QString cours = dossier.filePath(QStringLiteral("ZOL_COURS.dbf"));
  // No rows, yet still a table the reader accepts, and no longer the text "precedent".
  EXPECT_EQ(test::LireFichiersDbf({cours}).value(cours).toObject().value("nombre").toInt(), 0);
}

// The export does not create its folder: it reports false, where a missing folder made on the fly
// could hide a mistyped path.
TEST(ExportVelmara, UnDossierAbsentNEcritRien) {
  BaseVelmara p;
  QTemporaryDir racine;
  const QString absent = racine.filePath(QStringLiteral("absent"));
  EXPECT_FALSE(EcrireFichiersVelmara(p.B, absent, {}));
  EXPECT_FALSE(QDir(absent).exists());
}

// --- the courses ---

// The base with two more classes and courses placed or waiting, each made
// through the services, then placed as the engine would leave it.
struct BaseCours : BaseVelmara {
  // Two classes beyond Seconde, so that a course can join two of them while another keeps one to
  // itself.
  uint32_t Premiere = Promotion(QStringLiteral("1ère B"));
  uint32_t Terminale = Promotion(QStringLiteral("Tle C"));
  // Weeks are numbered from 1, as in the D_1 to D_52 fields they end up in.
  static TypeDomaine Semaines(std::initializer_list<int32_t> ASemaines) {
    TypeDomaine d;
    for (const int32_t s : ASemaines) d.AjouterSemaine(s);
    return d;
  }
  // A course on AResources over AWeeks, placed at APlace (or waiting to be placed).
  uint32_t CoursPlace(std::initializer_list<uint32_t> ARessources, const TypeDomaine& ASemaines, int32_t APlace,
                      TypeEtatCours AEtat = TypeEtatCours::Pose) {
    // The service makes the course, then the row is rewritten directly to give it the state
    // wanted, without running a placement.
    const uint32_t n = Cours(Maths, ARessources, ASemaines);
    TypeCours c = B.XiCours()->Lire(n);
    c.ParenteCours = TypeParenteCours::CoursSimple;
    c.Etat = AEtat;
    c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
    const bool place = AEtat == TypeEtatCours::Pose;
    // A waiting course has the grid's unplaced value and no weeks of its own; its possible weeks
    // stay in DomainePotentiel, which is where the export must find them.
    c.Place = place ? APlace : B.ParametresTemps()->GetNonPlace();
    c.DomaineCours = place ? ASemaines : TypeDomaine();
    c.DomainePotentiel = ASemaines;
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(B.XiCours()->ModifierArticle(n, c));
    return n;
  }
  // Every table's rows as text, with each table's next number.
  QByteArray Script() {
    // The next number is part of the text so that a row added and then deleted still shows: the
    // rows would be equal again, the counter would not.
    QByteArray texte;
    for (int32_t t = 0; t < B.NombreTables(); ++t) {
      const TXiClientServeur_* table = B.GetTableFromIndex(t);
      texte += TDbgXi::ContenuArticles(*table, 1, table->NombreArticles());
      texte += QByteArray::number(table->ProchainNumero());
    }
    return texte;
  }
};

// dbfread's reading of one file of the folder.
QJsonObject LireDans(const QTemporaryDir& ADossier, const char* ANom) {
  const QString chemin = ADossier.filePath(QString::fromLatin1(ANom));
  return test::LireFichiersDbf({chemin}).value(chemin).toObject();
}

// A week counts when its field holds 1; a blank field reads as 0 and is skipped, so the list holds
// the weeks in rising order.
QList<int32_t> SemainesEcrites(const QJsonObject& ACours, int32_t AEnregistrement) {
  QList<int32_t> semaines;
  for (int32_t w = 1; w <= 52; ++w)
    if (Valeur(ACours, AEnregistrement, QStringLiteral("D_%1").arg(w)).toInt() == 1) semaines << w;
  return semaines;
}

// Follows four courses through the whole preparation: one split into single weeks with its two
// classes replaced by a group, one left out, one whose TD becomes a group, and one waiting that
// keeps its class. The base is compared before and after, since all of this happens in a
// simulation.
TEST(ExportVelmara, UnCoursSurTroisSemainesEtDeuxClassesDevientTroisCoursDUnGroupe) {
  BaseCours p;
  // Three weeks that do not all follow each other, so the split is seen to go by week and not by
  // run of weeks.
  const uint32_t cours = p.CoursPlace({p.Prof, p.Seconde, p.Premiere}, BaseCours::Semaines({2, 3, 5}), 40);
  p.CoursPlace({p.Seconde}, BaseCours::Semaines({7}), 0);                 // no teacher: left out
  p.CoursPlace({p.Prof, p.Td}, BaseCours::Semaines({9}), 1);              // a TD alone
  p.CoursPlace({p.Prof, p.Terminale}, BaseCours::Semaines({11}), 2, TypeEtatCours::APoser);  // waiting, graded
  const QByteArray avant = p.Script();
  // Guards the comparison further down: two empty texts would be equal and prove nothing.
  ASSERT_GT(avant.size(), 1000);
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  TListeGroupesEtCompositions groupes;
  // Starts as true so that the false expected after the call must have been written by it.
  bool conserver = true;
  ITempsGrille* temps = p.B.ParametresTemps();
  // The weeks asked for, 1 to 12, cover those of the four courses, so none is missing because of
  // its date. The value 1 asks for the groups to be dropped.
  ASSERT_TRUE(ExporterVersVelmara(p.B, dossier.path(), BaseCours::Semaines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 1,
                                  temps->PremiereDate(), DerniereDateAnnee(p.B), groupes, conserver));
  EXPECT_FALSE(conserver);
  // The simulation left every table as it was.
  EXPECT_EQ(p.Script(), avant);

  // The groups made: one of the two classes, one named after the TD.
  ASSERT_EQ(groupes.size(), 2u);
  // The order of the two groups is not relied on: the one with the generated name is looked for,
  // and the other must then be the TD's.
  const bool premier = groupes[0].FNomGroupe == QStringLiteral("_GR_00001");
  const TGroupeEtComposition& deuxClasses = groupes[premier ? 0 : 1];
  EXPECT_EQ(deuxClasses.FNomGroupe, QStringLiteral("_GR_00001"));
  ASSERT_EQ(deuxClasses.FTableComposants->Nombre(), 2);
  // Components come in rising order of their numbers, whatever order the classes were given to the
  // course, hence min then max.
  EXPECT_EQ(deuxClasses.FTableComposants->GetElement0(0), std::min(p.Seconde, p.Premiere));
  EXPECT_EQ(deuxClasses.FTableComposants->GetElement0(1), std::max(p.Seconde, p.Premiere));
  // A TD alone lends its own name to its group, while a mix of classes gets a generated one.
  EXPECT_EQ(groupes[premier ? 1 : 0].FNomGroupe, QStringLiteral("Anglais"));
  EXPECT_EQ(groupes[premier ? 1 : 0].FTableComposants->Nombre(), 1);

  const QJsonObject zolCours = LireDans(dossier, "ZOL_COURS.dbf");
  const QJsonObject zolGroupes = LireDans(dossier, "ZOL_GROUPE.dbf");
  const QJsonObject zolLiens = LireDans(dossier, "ZOL_RELATIONCOURS.dbf");
  // Three one-week courses, the TD's, the waiting one; not the teacher-less one.
  ASSERT_EQ(zolCours.value("nombre").toInt(), 5);
  QList<QList<int32_t>> semaines;
  QStringList etats;
  for (int32_t i = 0; i < 5; ++i) {
    semaines << SemainesEcrites(zolCours, i);
    etats << Valeur(zolCours, i, "ETAT").toString();
  }
  std::sort(semaines.begin(), semaines.end());
  // Sorted before, as rows need not come in week order. Week 7 is missing because its course has
  // no teacher, and week 11 shows that a waiting course is written with its possible weeks.
  EXPECT_EQ(semaines, (QList<QList<int32_t>>{{2}, {3}, {5}, {9}, {11}}));
  EXPECT_EQ(etats.count(QStringLiteral("Pose")), 4);
  EXPECT_EQ(etats.count(QStringLiteral("APoser")), 1);
  // Place 40 is Tuesday's first slot.
  for (int32_t i = 0; i < 5; ++i)
    if (Valeur(zolCours, i, "PLACE").toInt() == 40) {
      // The expected value is built with a grid that starts at minute 0, so it also fixes how the
      // first hour label of this base is read.
      EXPECT_EQ(Valeur(zolCours, i, "PLACEMN").toInt(),
                MinutesDePlace({temps->GetPlacesParJour(), temps->GetPlacesParHeure(), temps->GetNbPlacesSemaine(), 0}, 40));
      // The courses made by the helper last two places: with 4 places an hour that is 2 x 15 = 30
      // minutes.
      EXPECT_EQ(Valeur(zolCours, i, "DUREEMN").toInt(), 2 * (60 / temps->GetPlacesParHeure()));
      EXPECT_EQ(Valeur(zolCours, i, "STATUT").toString(), QStringLiteral("Enseignement"));
      EXPECT_EQ(Valeur(zolCours, i, "PERIODE").toString(), QStringLiteral("SemaineAB"));
    }
  // The groups of the simulation are in the files, linked to the courses in place of the classes.
  QMap<QString, int32_t> identGroupe;
  for (int32_t i = 0; i < zolGroupes.value("nombre").toInt(); ++i)
    identGroupe[Valeur(zolGroupes, i, "NOM").toString()] = Valeur(zolGroupes, i, "IDENT").toInt();
  // Needed before the lookup below: value() on an unknown name gives 0, which would then be
  // compared with the links as if it were an Ident.
  ASSERT_TRUE(identGroupe.contains(QStringLiteral("_GR_00001")));
  QMap<QString, int32_t> parGenre;
  int32_t versGR = 0;
  for (int32_t i = 0; i < zolLiens.value("nombre").toInt(); ++i) {
    ++parGenre[Valeur(zolLiens, i, "GENRE").toString()];
    versGR += Valeur(zolLiens, i, "RESSOURCE").toInt() == identGroupe.value(QStringLiteral("_GR_00001"));
  }
  // One link for each of the three one-week courses: they share a single group instead of having
  // one made for each week.
  EXPECT_EQ(versGR, 3);
  EXPECT_EQ(parGenre.value(QStringLiteral("Classe")), 1);  // the waiting course keeps its class
  // The TD's course is linked to the group "Anglais" instead, so no link to a part of a class
  // remains.
  EXPECT_EQ(parGenre.value(QStringLiteral("PartieDivision")), 0);
  // One for each of the five courses written, so the split copied the teacher to each week's
  // course.
  EXPECT_EQ(parGenre.value(QStringLiteral("Professeur")), 5);
  // The base is as before: the group and the split courses are gone.
  EXPECT_EQ(p.B.XiCours()->Lire(cours).DomaineCours, BaseCours::Semaines({2, 3, 5}));
}

// Two cases in one base: a group that already has exactly the classes of the course is used
// instead of a new one, then a period that begins after the course leaves nothing to write.
TEST(ExportVelmara, UnGroupeDeCetteCompositionServiEtPeriodeHorsDesCours) {
  BaseCours p;
  const uint32_t groupe = p.Groupe(QStringLiteral("Seconde et Première"));
  p.Service<IServiceGroupe>()->AjouterComposante(p.Seconde, groupe);
  p.Service<IServiceGroupe>()->AjouterComposante(p.Premiere, groupe);
  p.CoursPlace({p.Prof, p.Seconde, p.Premiere}, BaseCours::Semaines({2}), 0);
  QTemporaryDir dossier;
  TListeGroupesEtCompositions groupes;
  bool conserver = false;
  // The date 0 lies before the calendar, so the period starts at the calendar's first date and
  // week 2 is included.
  ASSERT_TRUE(ExporterVersVelmaraDepuis(p.B, dossier.path(), 2, groupes, 0));

  // The list reports groups made by the export, not groups used, so the existing one is absent
  // from it.
  EXPECT_TRUE(groupes.empty());
  const QJsonObject liens = LireDans(dossier, "ZOL_RELATIONCOURS.dbf");
  QList<int32_t> ressources;
  for (int32_t i = 0; i < liens.value("nombre").toInt(); ++i) ressources << Valeur(liens, i, "RESSOURCE").toInt();
  std::sort(ressources.begin(), ressources.end());
  // The complete list of links: the teacher and the existing group, with neither class beside
  // them.
  QList<int32_t> attendues{int(p.Ressource(p.Prof).Ident), int(p.Ressource(groupe).Ident)};
  std::sort(attendues.begin(), attendues.end());
  EXPECT_EQ(ressources, attendues);
  // A period after week 2: nothing to export.
  ITempsGrille* temps = p.B.ParametresTemps();
  // The Monday of week 10, later than each of the weeks 1 to 3 asked for below, so the two limits
  // have no week in common.
  const TDateTime semaine10 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), 1, 10);
  QTemporaryDir autre;
  ASSERT_TRUE(ExporterVersVelmara(p.B, autre.path(), BaseCours::Semaines({1, 2, 3}), 2, semaine10,
                                  DerniereDateAnnee(p.B), groupes, conserver));
  // The choice is returned even when no group was made: it was set to false above and the value 2
  // turns it to true.
  EXPECT_TRUE(conserver);
  // An export with nothing to say still succeeds and writes its files, the courses table simply
  // having no rows.
  EXPECT_EQ(LireDans(autre, "ZOL_COURS.dbf").value("nombre").toInt(), 0);
}

}  // namespace export_velmara_test
}  // namespace ks

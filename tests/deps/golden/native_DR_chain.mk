#UPDATE#
src/d0/s000.o:	src/d0/cfg.h src/d0/leaf.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
src/d0/s001.o:	src/d0/cfg.h src/d0/leaf.h
src/d0/s002.o:	src/d0/cfg.h src/d0/leaf.h
src/d0/s003.o:	src/d0/cfg.h src/d0/leaf.h src/d0/s003.c
src/d0/s004.o:	src/d0/cfg.h src/d0/leaf.h
src/d0/s005.o:	src/d0/cfg.h src/d0/leaf.h
src/d0/s006.o:	src/d0/cfg.h src/d0/leaf.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
src/d0/s007.o:	src/d0/cfg.h src/d0/leaf.h
src/d0/s008.o:	src/d0/cfg.h src/d0/leaf.h
src/d1/s009.o:	src/d1/cfg.h src/d1/s009.c
src/d1/s010.o:	src/d1/cfg.h
src/d1/s011.o:	src/d1/cfg.h
src/d1/s012.o:	src/d1/cfg.h inc/cost$$1.h inc/x\#y.h inc/Mixed.H
src/d1/s013.o:	src/d1/cfg.h
src/d1/s014.o:	src/d1/cfg.h
src/d1/s015.o:	src/d1/cfg.h src/d1/s015.c
src/d1/s016.o:	src/d1/cfg.h
src/d1/s017.o:	src/d1/cfg.h
src/d2/s018.o:	inc/cfg.h inc/cost$$1.h inc/x\#y.h inc/Mixed.H
src/d2/s019.o:	inc/cfg.h
src/d2/s020.o:	inc/cfg.h
src/d2/s021.o:	inc/cfg.h src/d2/s021.c
src/d2/s022.o:	inc/cfg.h
src/d2/s023.o:	inc/cfg.h
src/d2/s024.o:	inc/cfg.h inc/cost$$1.h inc/x\#y.h inc/Mixed.H
src/d2/s025.o:	inc/cfg.h
src/d2/s026.o:	inc/cfg.h
src/d3/s027.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/s027.c
src/d3/s028.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
src/d3/s029.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
src/d3/s030.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/cost$$1.h inc/x\#y.h inc/Mixed.H
src/d3/s031.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
src/d3/s032.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
src/d3/s033.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/s033.c
src/d3/s034.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
src/d3/s035.o:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
#ENDUPDATE#

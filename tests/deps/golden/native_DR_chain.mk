#UPDATE#
s000.obj:	src/d0/cfg.h src/d0/leaf.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
s001.obj:	src/d0/cfg.h src/d0/leaf.h src/d0/pipe.h
s002.obj:	src/d0/cfg.h src/d0/leaf.h src/d0/sys/types.h
s003.obj:	src/d0/cfg.h src/d0/leaf.h src/d0/s003.c
s004.obj:	src/d0/cfg.h src/d0/leaf.h
s005.obj:	src/d0/cfg.h src/d0/leaf.h
s006.obj:	src/d0/cfg.h src/d0/leaf.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
s007.obj:	src/d0/cfg.h src/d0/leaf.h src/d0/pipe.h
s008.obj:	src/d0/cfg.h src/d0/leaf.h src/d0/sys/types.h
s009.obj:	src/d1/cfg.h src/d1/leaf.h src/d1/s009.c
s010.obj:	src/d1/cfg.h src/d1/leaf.h
s011.obj:	src/d1/cfg.h src/d1/leaf.h
s012.obj:	src/d1/cfg.h src/d1/leaf.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
s013.obj:	src/d1/cfg.h src/d1/leaf.h src/d1/pipe.h
s014.obj:	src/d1/cfg.h src/d1/leaf.h src/d1/sys/types.h
s015.obj:	src/d1/cfg.h src/d1/leaf.h src/d1/s015.c
s016.obj:	src/d1/cfg.h src/d1/leaf.h
s017.obj:	src/d1/cfg.h src/d1/leaf.h
s018.obj:	inc/cfg.h inc/cost$$1.h inc/x\#y.h inc/Mixed.H
s019.obj:	inc/cfg.h src/d2/pipe.h
s020.obj:	inc/cfg.h src/d2/sys/types.h
s021.obj:	inc/cfg.h src/d2/s021.c
s022.obj:	inc/cfg.h
s023.obj:	inc/cfg.h
s024.obj:	inc/cfg.h inc/cost$$1.h inc/x\#y.h inc/Mixed.H
s025.obj:	inc/cfg.h src/d2/pipe.h
s026.obj:	inc/cfg.h src/d2/sys/types.h
s027.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/s027.c
s028.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
s029.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
s030.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/cost$$1.h inc/x\#y.h inc/Mixed.H
s031.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/pipe.h
s032.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/sys/types.h
s033.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		src/d3/s033.c
s034.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
s035.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h
#ENDUPDATE#
